// AdvertisingModules: the ad provider kinds (stored as integers).
#pragma once

enum class AdvertisingModules : int { Disable = 0, Dummy = 1, AdMob = 2, AppodealAds = 4 };
