// The pop routines: one object after another at the spacing of the
// sequence's size with a rising pitch, the two-stage pop-in and pop-out, the
// combined routines' order and ends, what a car leaving meanwhile does, and
// the two things a level flow relies on: a quick restart after a loss keeps
// its new layout, and a pooled object handed out again starts clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/pool/pool.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/spawner/level_pool_handler.h"
#include "tests/game/gameplay/spawner/spawner_fixture.h"

using namespace engine;
using namespace spawner_test;

namespace {

constexpr float kMs = 0.001f;

/// `count` one-cell blocks, row by row on a lot `columns` wide.
std::vector<PlacedObstacle> Blocks(int count, int columns, int firstRow = 0) {
  std::vector<PlacedObstacle> out;
  for (int i = 0; i < count; ++i) out.push_back({"block", i % columns, firstRow + i / columns, 0});
  return out;
}

/// `count` 1 x 2 cars side by side, two rows per line of cars.
std::vector<PlacedCar> CarsInRows(int count, int columns, int firstRow = 0) {
  std::vector<PlacedCar> out;
  for (int i = 0; i < count; ++i) out.push_back({kCar, i % columns, firstRow + 2 * (i / columns), 0});
  return out;
}

class SpawnerRoutines : public SpawnerTest {
 protected:
  /// Starts on an empty level, then makes `level` current without laying it out.
  void StartOn(const std::string& level) {
    Start({WriteLevel("empty", 4, 4, {}, {}), level});
    LevelController::InitLevelWithLogo(LevelAsset(level));
    sounds.clear();
    start = Time::time();
  }
  /// Steps 1 ms frames while `handle` runs; the seconds it ran (capped at `limit`).
  float RunOut(RoutineHandle handle, float limit = 5.0f) {
    while (IsRunning(handle) && Time::time() - start < limit) Step(1, kMs);
    return Time::time() - start;
  }
  void StepUntil(float seconds) {
    while (Time::time() - start < seconds) Step(1, kMs);
  }
  static float Scale(const Component* c) { return c->transform().localScale().x; }

  float start = 0.0f;
};

// The pitch rises from 0.75 by half over the sequence; the spacing shrinks
// for longer sequences; the routine waits spacing x cars + 0.5 s at the end.
struct PopCase {
  int cars;
  float spacing;
};
void PrintTo(const PopCase& c, std::ostream* os) { *os << c.cars << " cars"; }

class SpawnerPopSequence : public SpawnerRoutines, public ::testing::WithParamInterface<PopCase> {};

TEST_P(SpawnerPopSequence, CarsPopInOneAfterAnotherWithRisingPitch) {
  const PopCase c = GetParam();
  const std::string level = WriteLevel("cars" + std::to_string(c.cars), 12, 6, {}, CarsInRows(c.cars, 12));
  StartOn(level);
  RoutineHandle h = Run(LevelObjectsSpawner::SpawnBounceCars());
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), c.cars);
  for (MovableController* car : Cars()) EXPECT_EQ(Scale(car), 0.0f) << "laid out at size zero";
  const float ran = RunOut(h);
  EXPECT_NEAR(ran, 2 * c.cars * c.spacing + 0.5f, 0.002f * (c.cars + 2));

  ASSERT_EQ(sounds.size(), static_cast<size_t>(c.cars));
  for (int i = 0; i < c.cars; ++i) {
    EXPECT_FALSE(sounds[i].hide);
    EXPECT_NEAR(sounds[i].pitch, 0.75f + 0.5f * i / c.cars, 1e-5f) << i;
    EXPECT_NEAR(sounds[i].time - start, i * c.spacing, 0.0011f * (i + 1)) << i;
  }
  for (MovableController* car : Cars()) EXPECT_NEAR(Scale(car), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BySequenceSize, SpawnerPopSequence,
                         ::testing::Values(PopCase{1, 0.05f}, PopCase{4, 0.05f}, PopCase{5, 0.03f},
                                           PopCase{9, 0.03f}, PopCase{10, 0.016f}),
                         [](const auto& info) { return std::to_string(info.param.cars) + "Cars"; });

TEST_F(SpawnerRoutines, PopInGrowsToHalfThenOvershootsToFullSize) {
  StartOn(WriteLevel("one", 4, 4, {}, {{kCar, 0, 0, 0}}));
  Run(LevelObjectsSpawner::SpawnBounceCars());
  MovableController* car = LevelObjectsSpawner::GetCar(0);
  StepUntil(0.15f);
  EXPECT_NEAR(Scale(car), 0.5f, 0.01f);
  float largest = 0.0f;
  while (Time::time() - start < 0.5f) {
    Step(1, kMs);
    largest = std::max(largest, Scale(car));
  }
  EXPECT_GT(largest, 1.02f) << "BackOut passes full size before settling";
  Step(2, kMs);
  EXPECT_NEAR(Scale(car), 1.0f, 1e-4f);
}

TEST_F(SpawnerRoutines, ObstaclesPopInAsTheirOwnSequenceAndAnEmptyOneEndsAtOnce) {
  StartOn(WriteLevel("no_obstacles", 6, 6, {}, {{kCar, 0, 0, 0}}));
  RoutineHandle none = Run(LevelObjectsSpawner::SpawnBounceObstacles());
  EXPECT_FALSE(IsRunning(none));
  EXPECT_TRUE(sounds.empty());

  StartOn(WriteLevel("obstacles", 6, 6, Blocks(6, 6), {}));
  RoutineHandle h = Run(LevelObjectsSpawner::SpawnBounceObstacles());
  EXPECT_NEAR(RunOut(h), 6 * 0.03f, 0.01f) << "it ends after the last spacing";
  ASSERT_EQ(sounds.size(), 6u);
  EXPECT_NEAR(sounds[5].pitch, 0.75f + 0.5f * 5 / 6, 1e-5f);
  StepUntil(1.0f);
  for (ObstacleController* o : Obstacles()) EXPECT_NEAR(Scale(o), 1.0f, 1e-4f);
}

// Pop-out: each car shrinks, then goes back to its pool at full size,
// disabled; the list is emptied when the routine ends.
TEST_F(SpawnerRoutines, HideBounceCarsPutsEveryCarBackInItsPoolAndEmptiesTheList) {
  StartOn(WriteLevel("hide", 8, 6, {}, CarsInRows(4, 8)));
  LevelController::InitLevel(LevelAsset("test/hide"));
  const std::vector<MovableController*> cars = Cars();
  cars[1]->SetIsFinishing(true);
  sounds.clear();
  start = Time::time();
  RoutineHandle h = Run(LevelObjectsSpawner::HideBounceCars());
  StepUntil(0.85f);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 4) << "listed until the routine ends";
  for (MovableController* car : cars) {
    EXPECT_FALSE(car->gameObject()->activeSelf());
    EXPECT_EQ(Scale(car), 1.0f);
  }
  EXPECT_FALSE(cars[1]->IsFinishing()) << "disabled on its way back";
  EXPECT_NEAR(RunOut(h), 0.9f, 0.01f);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 0);
  ASSERT_EQ(sounds.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(sounds[i].hide);
    EXPECT_NEAR(sounds[i].pitch, 0.75f + 0.125f * i, 1e-5f);
  }
  LevelController::InitLevel(LevelAsset("test/hide"));
  EXPECT_EQ(Cars(), cars) << "the same copies are handed out again";
}

TEST_F(SpawnerRoutines, HideBounceObstaclesReturnsThemAllAndEmptiesTheList) {
  StartOn(WriteLevel("hide_obstacles", 6, 6, Blocks(3, 6), {}));
  LevelController::InitLevel(LevelAsset("test/hide_obstacles"));
  const std::vector<ObstacleController*> obstacles = Obstacles();
  start = Time::time();
  RoutineHandle h = Run(LevelObjectsSpawner::HideBounceObstacles());
  EXPECT_NEAR(RunOut(h), 3 * 0.05f * 2 + 0.5f, 0.01f);
  EXPECT_EQ(LevelObjectsSpawner::ObstaclesCount(), 0);
  for (ObstacleController* o : obstacles) EXPECT_FALSE(o->gameObject()->activeSelf());
}

// The replay's hide: the cars first; right after the last car's spacing the
// car list is emptied and the obstacles follow; the end waits only for them.
TEST_F(SpawnerRoutines, HideBounceCarsandObstaclesHidesCarsThenObstacles) {
  StartOn(WriteLevel("hide_both", 12, 8, Blocks(12, 12), CarsInRows(3, 12, 2)));
  LevelController::InitLevel(LevelAsset("test/hide_both"));
  sounds.clear();
  start = Time::time();
  RoutineHandle h = Run(LevelObjectsSpawner::HideBounceCarsandObstacles());
  StepUntil(0.148f);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
  StepUntil(0.153f);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 0);
  EXPECT_EQ(RunOut(h) > 1.02f, true);
  EXPECT_NEAR(Time::time() - start, 0.15f + 12 * 0.016f + 12 * 0.016f + 0.5f, 0.02f);
  EXPECT_EQ(LevelObjectsSpawner::ObstaclesCount(), 0);
  ASSERT_EQ(sounds.size(), 15u);
  EXPECT_NEAR(sounds[3].pitch, 0.75f, 1e-5f) << "the obstacles are a sequence of their own";
  EXPECT_NEAR(sounds[3].time - start, 0.15f, 0.005f);
}

// The replay's spawn: obstacles first; the cars are laid out only when the
// obstacle sequence is done, and the end waits for the cars.
TEST_F(SpawnerRoutines, SpawnBounceCarsandObstaclesLaysTheCarsOutAfterTheObstacles) {
  StartOn(WriteLevel("spawn_both", 12, 8, Blocks(12, 12), CarsInRows(3, 12, 2)));
  RoutineHandle h = Run(LevelObjectsSpawner::SpawnBounceCarsandObstacles());
  EXPECT_EQ(LevelObjectsSpawner::ObstaclesCount(), 12);
  StepUntil(0.185f);
  for (const auto& [type, pool] : LevelPoolHandler::movablePools)
    for (const auto& copy : pool->PooledObjects()) EXPECT_FALSE(copy->activeSelf()) << "no car yet";
  StepUntil(0.2f);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
  EXPECT_NEAR(RunOut(h), 12 * 0.016f + 3 * 0.05f + 3 * 0.05f + 0.5f, 0.02f);
}

// A car that finishes its exit while the cars pop out leaves the list; the
// routine goes on with the cars it started with.
TEST_F(SpawnerRoutines, ACarTakenOutDuringTheHideDoesNotStopIt) {
  StartOn(WriteLevel("leave_during_hide", 8, 6, {}, CarsInRows(4, 8)));
  LevelController::InitLevel(LevelAsset("test/leave_during_hide"));
  const std::vector<MovableController*> cars = Cars();
  sounds.clear();
  start = Time::time();
  RoutineHandle h = Run(LevelObjectsSpawner::HideBounceCars());
  StepUntil(0.07f);
  LevelObjectsSpawner::RemoveCar(cars[3]);
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 3);
  RunOut(h);
  EXPECT_EQ(sounds.size(), 4u);
  for (MovableController* car : cars) EXPECT_FALSE(car->gameObject()->activeSelf());
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 3) << "counted once";
}

// After a loss the hide routines run on; a restart that comes before they end
// lays the level out anew, and they must leave that layout alone, whether
// they are still walking their objects or only waiting at their end.
struct RestartCase {
  const char* name;
  int obstacles;
  int cars;
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.obstacles << " obstacles, " << c.cars << " cars"; }

class SpawnerQuickRestart : public SpawnerRoutines, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(SpawnerQuickRestart, AQuickRestartAfterALossKeepsTheNewLayout) {
  const RestartCase c = GetParam();
  Start({WriteLevel("restart", 15, 16, Blocks(c.obstacles, 15, 0), CarsInRows(c.cars, 15, 7))});
  LevelController::FailLevel();
  ASSERT_TRUE(GameController::LoseStage);
  Step(66);  // 1.1 s: the lose panel is up and the player taps to play again
  LevelController::FailLevelClose();
  GameController::StartGame();
  Step(240);
  ASSERT_EQ(LevelObjectsSpawner::ObstaclesCount(), c.obstacles);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), c.cars);
  for (ObstacleController* o : Obstacles()) {
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->gameObject()->activeSelf());
    EXPECT_NEAR(Scale(o), 1.0f, 1e-4f);
  }
  for (MovableController* car : Cars()) {
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->gameObject()->activeSelf());
    EXPECT_NEAR(Scale(car), 1.0f, 1e-4f);
  }
  int standing = 0;
  for (const auto& [type, pool] : LevelPoolHandler::obstaclePools)
    for (const auto& copy : pool->PooledObjects()) standing += copy->activeSelf() ? 1 : 0;
  EXPECT_EQ(standing, c.obstacles) << "none of the lost level's obstacles is left standing";
}

INSTANTIATE_TEST_SUITE_P(HideStillRunning, SpawnerQuickRestart,
                         ::testing::Values(RestartCase{"WaitingAtTheirEnd", 40, 30}, RestartCase{"StillWalking", 90, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level torn down while an obstacle tilts and the cars pop out: the copies
// handed out for the next layout come back upright, at full size, parked and
// not leaving, and nothing of the old level's animations reaches them later.
TEST_F(SpawnerRoutines, PooledCarsAndObstaclesReusedAcrossLevelsStartClean) {
  const std::string level = WriteLevel("reuse", 8, 8, Blocks(2, 8), CarsInRows(3, 8, 2));
  Start({level});
  ObstacleController* block = LevelObjectsSpawner::GetObstacle(0);
  block->Collide({0, 0, 1});
  MovableController* car = LevelObjectsSpawner::GetCar(0);
  car->SetIsFinishing(true);
  car->Collide({1, 0, 0});
  Step(3);
  ASSERT_TRUE(block->IsTilting());
  ASSERT_NE(block->collidablePart->transform().localEulerAngles(), Vector3());
  Run(LevelObjectsSpawner::HideBounceCars());
  Step(2);  // the first car is shrinking; the others wait their turn

  LevelController::DestroyLevel();
  LevelController::InitLevel(LevelAsset(level));
  EXPECT_EQ(LevelObjectsSpawner::GetObstacle(0), block) << "the same copy again";
  EXPECT_FALSE(block->IsTilting());
  EXPECT_EQ(block->collidablePart->transform().localEulerAngles(), Vector3());
  std::vector<MovableController*> cars = Cars();
  ASSERT_TRUE(std::find(cars.begin(), cars.end(), car) != cars.end());
  EXPECT_FALSE(car->IsFinishing());
  EXPECT_FALSE(car->IsTilting());

  Step(90);  // past every animation of the torn-down level
  EXPECT_EQ(Cars(), cars) << "the old hide leaves the new layout listed";
  for (MovableController* c : cars) {
    EXPECT_TRUE(c->gameObject()->activeSelf()) << c->gameObject()->name();
    EXPECT_NEAR(Scale(c), 1.0f, 1e-4f);
  }
  EXPECT_EQ(block->collidablePart->transform().localEulerAngles(), Vector3());
  EXPECT_TRUE(block->gameObject()->activeSelf());
}

}  // namespace
