// LevelPoolHandler: one object pool per obstacle type and one per car type of
// the level database, built once when the level controller sets up, so that
// laying a level out never creates or destroys a car or an obstacle. Each
// obstacle type has one model per environment skin: its pool copies the
// selected skin's model, and the obstacle pools are rebuilt when the player
// selects another environment skin. The car pools live as long as the game.
//
// Pools are registered with the scene's PoolManager as "Obstacle_<i>" and
// "Movable_<i>" (i the type's index in the database), five copies each,
// growing on demand. Used only through its static members.
#pragma once

#include <memory>
#include <utility>
#include <vector>

class MovableObject;
class Obstacle;
class Pool;

class LevelPoolHandler {
 public:
  LevelPoolHandler() = delete;

  /// One pool per obstacle type, in the database's order.
  static inline std::vector<std::pair<const Obstacle*, std::shared_ptr<Pool>>> obstaclePools;
  /// One pool per car type, in the database's order.
  static inline std::vector<std::pair<const MovableObject*, std::shared_ptr<Pool>>> movablePools;

  /// Builds every obstacle and car pool anew (pools built by an earlier call are destroyed first).
  static void InitPools();

  /// The pool of a type; a type that is not in the level database has none
  /// (null, with an error line: the level data is broken).
  static std::shared_ptr<Pool> GetObstaclePool(const Obstacle* key);
  static std::shared_ptr<Pool> GetMovablePool(const MovableObject* key);

  /// Every copy of every obstacle (car) pool back to its pool.
  static void ReturnObstaclesToPool();
  static void ReturnMovablesToPool();
  /// Obstacles first, then cars.
  static void ReturnEverythingToPool();

  /// Rebuilds the obstacle pools with the selected environment skin's models;
  /// with `withSpawn` the current level's obstacles are laid out again at full
  /// size (all of them, also those a bonus had removed).
  static void ResetObstaclesSkinPools(bool withSpawn);

  /// The model index of the selected environment skin (0 when it names none).
  static int SelectedSkinIndex();

 private:
  static void BuildObstaclePools();
  static void BuildMovablePools();
  static void DestroyObstaclePools();
  static void DestroyMovablePools();
};
