// LevelObjectsSpawner: lays the current level out in the world from the
// pools and takes it down again. It keeps the live cars and obstacles of the
// level in spawn order, the two goal counters that decide when the level is
// won and when the last counted car starts to leave, builds the goal preview
// of the in-game screen ("CarsPanel": one small model and one "0/n" counter
// per kind of goal car), and runs the six routines that pop the level's
// objects in or out one after another with a rising sound.
//
// Every member is static; the scene holds one object with this component,
// whose creation starts the two lists empty. The routines are returned to the
// caller, which starts them on a component of its choice.
//
// The lists hold weak handles: an entry whose object was destroyed (an
// obstacle pool rebuilt for another skin) reads as null and is skipped.
// Routines walk a snapshot of a list taken when their sequence starts, so a
// car that leaves the list meanwhile (it finished its exit) does not disturb
// them. A hide routine that outlives a new layout of its kind (a quick
// restart after a loss) leaves the new layout alone: it only pops out and
// unlists the objects it walked that were not laid out again since.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class CharacterSkinProduct;
class MovableController;
class ObstacleController;

class LevelObjectsSpawner : public engine::Component {
  ENGINE_OBJECT(LevelObjectsSpawner)

 public:
  /// The live cars of the level, in the order of the level's car records.
  static inline std::vector<engine::Ref<MovableController>> movables;
  /// The live obstacles of the level, in the order of the level's obstacle records.
  static inline std::vector<engine::Ref<ObstacleController>> obstacles;
  /// Cars that still have to leave before the level is won (goal cars, or
  /// every car when the level marks none).
  static inline int FinishCount = 0;
  /// Cars of the same kind that have not yet begun their exit.
  static inline int FinishCountRestart = 0;
  /// Goal cars per car template (its model object), in order of first
  /// appearance in the level's records; empty in all-cars mode.
  static inline std::vector<std::pair<engine::Ref<engine::GameObject>, int>> CarsFinish;
  /// The preview's body colour per goal template (the last goal car's of that kind).
  static inline std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Color>> CarsColor;
  /// Every pop sound a routine asks for, with its pitch, before the audio
  /// controller's throttle drops close ones (tools and tests listen here).
  static inline void (*onBounceSound)(bool hide, float pitch) = nullptr;

  /// Creation of the spawner: both lists start empty.
  void Awake() override;

  static int MovablesCount() { return static_cast<int>(movables.size()); }
  /// The car at `index` of the live list; null when out of range or gone.
  static MovableController* GetCar(int index);
  static int ObstaclesCount() { return static_cast<int>(obstacles.size()); }
  /// The obstacle at `index` of the live list; null when out of range or gone.
  static ObstacleController* GetObstacle(int index);
  static bool IsFinishEmpty() { return FinishCount == 0; }

  /// Lays out the current level's obstacles / cars from the pools, at full
  /// size (`scaled`) or at size zero for a pop-in. Cars also reset the goal
  /// counters and rebuild the goal preview.
  static void SpawnObstacles(bool scaled);
  static void SpawnCars(bool scaled);

  /// The pop routines (see the file comment); each spans several frames.
  static engine::Routine SpawnBounceCars();
  static engine::Routine SpawnBounceObstacles();
  static engine::Routine SpawnBounceCarsandObstacles();
  static engine::Routine HideBounceCars();
  static engine::Routine HideBounceObstacles();
  static engine::Routine HideBounceCarsandObstacles();

  /// Takes a finished car out of the live list, disables it and counts it down
  /// (a goal car, or any car in all-cars mode). A car no longer listed was
  /// already counted and is not counted again.
  static void RemoveCar(MovableController* car);
  /// Counts a car that begins to leave down in FinishCountRestart.
  static void RemoveCarCoin(MovableController* car);
  /// Disables every listed car (level teardown).
  static void DisableMovables();
  /// Only `car` may be swiped (a tutorial step).
  static void SetInteractables(MovableController* car);
  /// Every listed car may be swiped again.
  static void ResetInteractables();
  /// The skin's colour pack becomes the level's and every listed car gets a
  /// body colour drawn from it, one draw per car in list order.
  static void UpdateCarsSkin(CharacterSkinProduct* product);

  /// Gap between two pops of a sequence of `count` objects.
  static float Spacing(int count);
  /// Pitch of the `index`-th pop of a sequence of `count`: 0.75 rising towards 1.25.
  static float Pitch(int index, int count);

 private:
  static void BuildGoalPreview();

  /// Bumped by every layout of its kind, so a routine can tell that the lists
  /// it walked have been replaced.
  static inline uint64_t carsLayout = 0;
  static inline uint64_t obstaclesLayout = 0;
};
