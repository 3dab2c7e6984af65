// LevelObjectsSpawner: the live cars of the level in spawn order, the goal
// counters, and the routines that pop the level's objects in and out.
// Every member is static; the routines run on a component the caller names.
// TODO(spawner and pools): laying cars and obstacles out from the pools, the
// goal preview, and the pop animations with their rising sound; the routines
// so far only keep their timing (spacing × count + 0.5 s) and their end steps.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class CharacterSkinProduct;
class MovableController;

class LevelObjectsSpawner : public engine::Component {
  ENGINE_OBJECT(LevelObjectsSpawner)

 public:
  /// The live cars of the level, in the order of the level's car records.
  static inline std::vector<engine::Ref<MovableController>> movables;
  /// Cars that still have to leave before the level is won.
  static inline int FinishCount = 0;
  /// Cars of the same kind that have not yet begun their exit.
  static inline int FinishCountRestart = 0;
  /// Goal cars per car template, in order of first appearance; empty in all-cars mode.
  static inline std::vector<std::pair<engine::Ref<engine::GameObject>, int>> CarsFinish;

  /// Creation of the spawner: the live list starts empty.
  void Awake() override;

  static int MovablesCount() { return static_cast<int>(movables.size()); }
  /// The car at `index` of the live list; null when out of range or gone.
  static MovableController* GetCar(int index);
  static bool IsFinishEmpty() { return FinishCount == 0; }

  /// Lays out the current level's obstacles / cars (scale one, or zero for a pop-in).
  static void SpawnObstacles(bool scaled);
  static void SpawnCars(bool scaled);

  static engine::Routine SpawnBounceCars();
  static engine::Routine SpawnBounceObstacles();
  static engine::Routine SpawnBounceCarsandObstacles();
  static engine::Routine HideBounceCars();
  static engine::Routine HideBounceObstacles();
  static engine::Routine HideBounceCarsandObstacles();

  /// Takes the car out of the live list, disables it and counts it down.
  static void RemoveCar(MovableController* car);
  /// Disables every listed car (level teardown).
  static void DisableMovables();
  /// The skin's colour pack becomes the level's and every listed car is recoloured.
  static void UpdateCarsSkin(CharacterSkinProduct* product);
};
