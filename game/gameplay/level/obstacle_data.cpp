// ObstacleData: data-file fields.
#include "game/gameplay/level/obstacle_data.h"

#include "engine/core/field_codec.h"
#include "game/gameplay/level/obstacle.h"

// Ties an obstacle placement to its data-file names; the yaw is stored as a plain integer and not
// checked here.
void ObstacleData::Reflect(engine::TypeBuilder<ObstacleData>& t) {
  t.Field("obstacle", &ObstacleData::obstacle)
      .Field("position", &ObstacleData::position)
      .Field("angle", &ObstacleData::angle);
}
