// GameConfigurations: the play configuration: the tilt keyframes that a hit
// car or obstacle plays in order. maxSpeed and acceleration are kept for the
// data but nothing reads them (each car template carries its own).
#pragma once

#include <vector>

#include "engine/core/asset.h"
#include "game/gameplay/level/collision_data.h"

class GameConfigurations : public engine::Asset {
  ENGINE_OBJECT(GameConfigurations)

 public:
  static void Reflect(engine::TypeBuilder<GameConfigurations>& t);

  float MaxSpeed() const { return maxSpeed; }
  float Acceleration() const { return acceleration; }
  const std::vector<::CollisionData>& CollisionData() const { return collisionData; }

 private:
  float maxSpeed = 0.0f;
  float acceleration = 0.0f;
  std::vector<::CollisionData> collisionData;
};
