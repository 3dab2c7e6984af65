// ObstacleData: one obstacle placement of a level: its type, the anchor
// cell (column x, row y counted from the top edge) and its yaw in degrees.
// A value record, stored inline in the level and handed out by copy.
#pragma once

#include "engine/core/type_info.h"
#include "game/gameplay/level/vector2_int.h"

class Obstacle;

struct ObstacleData {
  ENGINE_STRUCT(ObstacleData)
  static void Reflect(engine::TypeBuilder<ObstacleData>& t);

  ::Obstacle* Obstacle() const { return obstacle; }
  Vector2Int Position() const { return position; }
  int Angle() const { return angle; }

  ::Obstacle* obstacle = nullptr;
  Vector2Int position;
  int angle = 0;  ///< 0, 90, 180, 270, -90, -180 or -270
};
