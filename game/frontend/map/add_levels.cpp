// AddLevels: still to come.
#include "game/frontend/map/add_levels.h"

void AddLevels::UpdateStarsUI() {}
void AddLevels::UpdateAllLevels() {}

ENGINE_REGISTER_TYPE(AddLevels);
