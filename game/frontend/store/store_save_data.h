// StoreSaveData: the store's saved state: the selected skin of each kind.
// TODO(store controller): the unlocked ids and the save file.
#pragma once

struct StoreSaveData {
  int selectedCharacterSkinId = 0;
  int selectedEnvironmentSkinId = 0;
};
