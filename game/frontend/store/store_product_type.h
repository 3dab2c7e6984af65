// StoreProductType: the two kinds of store products (stored as integers).
#pragma once

enum class StoreProductType : int { CharacterSkin = 0, EnvironmentSkin = 1 };
