// Level: one level of the car park: its grid size, the three swipe limits
// for three, two and one stars, and the obstacle and car placements. The
// order of the car records is the spawn order that tutorial steps index.
// Shared read-only; the game never writes a field. A level's identity is
// the asset itself (tutorials find their level by it).
#pragma once

#include <vector>

#include "engine/core/asset.h"
#include "game/gameplay/level/movable_object_data.h"
#include "game/gameplay/level/obstacle_data.h"
#include "game/gameplay/level/vector2_int.h"

class Level : public engine::Asset {
  ENGINE_OBJECT(Level)

 public:
  static void Reflect(engine::TypeBuilder<Level>& t);
  /// Checks the star limits' order and the records' types once, with one
  /// error line per problem (the level still loads).
  void OnLoaded() override;

  Vector2Int Size() const { return size; }
  /// Most swipes that still earn three stars.
  int Swipe() const { return swipe; }
  /// Most swipes that still earn two stars.
  int Swipe2() const { return swipe2; }
  /// Most swipes that still earn one star.
  int Swipe3() const { return swipe3; }

  int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }
  int MovableObjectsCount() const { return static_cast<int>(movableObjects.size()); }
  /// Copy of record `index` (0 … count − 1); a bad index logs an error and
  /// gives an empty record.
  ObstacleData GetObstacle(int index) const;
  MovableObjectData GetMovableObject(int index) const;

 private:
  Vector2Int size{15, 15};
  int swipe = 0;
  int swipe2 = 0;
  int swipe3 = 0;
  std::vector<ObstacleData> obstacles;
  std::vector<MovableObjectData> movableObjects;
};
