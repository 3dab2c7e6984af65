// LevelPoolHandler: one object pool per obstacle and car type of the level
// database; the obstacle pools are rebuilt for a new environment skin.
// TODO(spawner and pools): the pools themselves; the operations below do
// nothing yet.
#pragma once

class LevelPoolHandler {
 public:
  LevelPoolHandler() = delete;

  /// Builds every obstacle and car pool (once, at the level controller's set-up).
  static void InitPools();
  /// Every pooled obstacle, then every pooled car, back to its pool.
  static void ReturnEverythingToPool();
  /// Rebuilds the obstacle pools for the selected environment skin and, with
  /// `withSpawn`, lays the level's obstacles out again.
  static void ResetObstaclesSkinPools(bool withSpawn);
};
