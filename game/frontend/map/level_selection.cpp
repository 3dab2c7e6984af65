// LevelSelection: scene-file fields.
#include "game/frontend/map/level_selection.h"

#include "engine/core/field_codec.h"

// Exposes the unlocked flag to scene files, so a node's lock state can be set in scene data.
void LevelSelection::Reflect(engine::TypeBuilder<LevelSelection>& t) { t.Field("unlocked", &LevelSelection::unlocked); }

void LevelSelection::UpdateLevel() {}

ENGINE_REGISTER_TYPE(LevelSelection);
