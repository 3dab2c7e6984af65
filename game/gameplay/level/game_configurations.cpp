// GameConfigurations: data-file fields.
#include "game/gameplay/level/game_configurations.h"

#include "engine/core/field_codec.h"

// Ties the private settings and the tilt keyframes to their data-file names; the keyframes keep
// their list order, which is the play order.
void GameConfigurations::Reflect(engine::TypeBuilder<GameConfigurations>& t) {
  t.Field("maxSpeed", &GameConfigurations::maxSpeed)
      .Field("acceleration", &GameConfigurations::acceleration)
      .Field("collisionData", &GameConfigurations::collisionData);
}

ENGINE_REGISTER_TYPE(GameConfigurations);
