// LevelDatabase: every level (the level id is its 0-based index) and every
// car and obstacle type, from which the pools are built. The four editor
// pictures are kept for the editor only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/asset.h"

class Level;
class MovableObject;
class Obstacle;

class LevelDatabase : public engine::Asset {
  ENGINE_OBJECT(LevelDatabase)

 public:
  static void Reflect(engine::TypeBuilder<LevelDatabase>& t);
  /// Logs one error per empty entry of the three lists.
  void OnLoaded() override;

  int LevelsCount() const { return static_cast<int>(levels.size()); }
  int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }
  int MovableObjectsCount() const { return static_cast<int>(movableObjects.size()); }
  /// The entry, or null when `index` < 0 or `index` ≥ the count.
  Level* GetLevel(int index) const;
  Obstacle* GetObstacle(int index) const;
  MovableObject* GetMovableObject(int index) const;

 private:
  std::vector<Level*> levels;
  std::vector<Obstacle*> obstacles;
  std::vector<MovableObject*> movableObjects;
  std::string placeholderTexture;
  std::string greenTexture;
  std::string redTexture;
  std::string itemBackgroundTexture;
};
