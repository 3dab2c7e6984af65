// How a car leaves the car park: its stages and their snapshots on every
// road, the quarter turn and the reversing turn, the queue of cars on one
// road, what a leaving car ignores, the last goal car, the final move that
// ends off screen, bonus removals and the whole-car snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "tests/game/gameplay/car/car_fixture.h"

using namespace engine;
using car_test::CarTest;
using Stage = MovableController::FinishSnap::FinishStage;

namespace {

// Drags as the touch handler reports them: press minus current position.
constexpr Vector2 kUp{0.0f, -60.0f};
constexpr Vector2 kDown{0.0f, 60.0f};
constexpr Vector2 kRight{-60.0f, 0.0f};
constexpr Vector2 kLeft{60.0f, 0.0f};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

/// Yaw difference folded into (-180, 180].
float YawDelta(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

/// The snapshot of every stage a car begins, sampled once a frame.
struct ExitLog {
  std::vector<MovableController::FinishSnap> snaps;
  void Sample(const MovableController* car) {
    if (!car->gameObject()->activeInHierarchy() || !car->IsFinishing()) return;
    if (snaps.empty() || snaps.back().stage != car->finishSnap.stage) snaps.push_back(car->finishSnap);
  }
  std::vector<Stage> Stages() const {
    std::vector<Stage> out;
    for (const auto& s : snaps) out.push_back(s.stage);
    return out;
  }
  const MovableController::FinishSnap* Find(Stage stage) const {
    for (const auto& s : snaps)
      if (s.stage == stage) return &s;
    return nullptr;
  }
};

const std::vector<Stage> kAllStages{Stage::WAITING, Stage::MOVING_IN_PARKING, Stage::ROTATING, Stage::FINISHING};

}  // namespace

class ExitPathTest : public CarTest {
 protected:
  void SetUp() override {
    CarTest::SetUp();
    BuildRoads();
    AddViewCamera();
  }

  /// Steps until the car has been reported and put away (false after `maxFrames`).
  bool DriveOut(MovableController* car, ExitLog* log = nullptr, int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      if (log) log->Sample(car);
      if (!car->gameObject()->activeInHierarchy()) return true;
    }
    return false;
  }

  /// Steps until the car starts to leave (false after `maxFrames`).
  bool DriveToRoad(MovableController* car, int maxFrames = 300) {
    for (int i = 0; i < maxFrames && !car->IsFinishing(); ++i) Step();
    return car->IsFinishing();
  }

  /// Runs `routine` on the car in frames of `dt` until it ends; the frames it took.
  int RunToEnd(MovableController* car, Routine routine, float dt, int maxFrames = 2000) {
    Step(1, dt);  // so that the step taken at the start is one of dt too
    RoutineHandle handle = car->StartCoroutine(std::move(routine));
    int frames = 1;  // the first step is taken as it starts
    while (!handle.await_ready() && frames < maxFrames) {
      Step(1, dt);
      ++frames;
    }
    return frames;
  }

  static bool IsListed(const MovableController* car) {
    for (const auto& ref : LevelObjectsSpawner::movables)
      if (ref.Get() == car) return true;
    return false;
  }
};

// On each road: the four stages in order; the car stands still while it
// waits (the fixed step no longer moves it), drives to the edge line (1.5
// past it when reversing), turns right onto the road, drives toward the
// road's end point until it leaves the camera's view, and is counted.
TEST_F(ExitPathTest, StagesRunInOrderOnEveryRoad) {
  struct Case {
    const char* what;
    Vector2Int cell;
    int angle;
    Vector2 drag;
    const char* road;
    const char* endPoint;
    Vector3 edge;       // where the turn begins
    Vector3 turnShift;  // how far the turn moves the car
    float endYaw;
  };
  // The reversing turns run at the top speed of 13: arcs of 0.211 on a radius of 0.269.
  const Case cases[] = {
      {"forward along +z to the top road", {5, 3}, 0, kUp, "topRoad", "TopEnd", {5.5f, 0, 16}, {2.5f, 0, 2.5f}, 90},
      {"reversing along -z to the bottom road", {5, 12}, 0, kDown, "bottomRoad", "BottomEnd", {5.5f, 0, -1.5f},
       {-0.1114f, 0, -0.1114f}, 270},
      {"forward along +x to the right road", {10, 8}, 90, kRight, "rightRoad", "RightEnd", {16, 0, 7.5f},
       {2.5f, 0, -2.5f}, 180},
      {"reversing along -x to the left road", {4, 8}, 90, kLeft, "leftRoad", "LeftEnd", {-1.5f, 0, 7.5f},
       {-0.1114f, 0, 0.1114f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MovableController* car = PlaceCar("car_1x2", c.cell, c.angle);
    CountAllCars(5);
    Step();
    car->TryMove(c.drag);
    ExitLog exit;
    ASSERT_TRUE(DriveOut(car, &exit));

    ASSERT_EQ(exit.Stages(), kAllStages);
    EXPECT_EQ(car->Road(), Find(c.road));
    const Vector3 end = Find(c.endPoint)->transform().position();
    EXPECT_EQ(exit.snaps[0].finishPosition, end);
    EXPECT_EQ(exit.snaps[1].position, exit.snaps[0].position) << "stood still while testing the road";
    const auto* turn = exit.Find(Stage::ROTATING);
    const auto* last = exit.Find(Stage::FINISHING);
    ExpectNear(turn->position, c.edge, 1e-4f, "turn begins on the edge line");
    ExpectNear(last->position - turn->position, c.turnShift, 1e-3f, "turn");
    EXPECT_NEAR(YawDelta(last->euler.y, c.endYaw), 0.0f, 1e-3f);
    // The end point is far out of view: the final move stopped on the way.
    const float left = Vector3::Distance(car->Position(), end);
    EXPECT_GT(left, 40.0f) << "stopped once off screen";
    EXPECT_LT(left, Vector3::Distance(last->position, end) - 10.0f) << "drove on while in view";

    EXPECT_FALSE(IsListed(car));
    EXPECT_EQ(LevelObjectsSpawner::FinishCount, 5);
    EXPECT_FALSE(car->IsFinishing());
    Object::Destroy(car->gameObject());
    Step();
  }
}

// The forward quarter turn: radius 2.5 to the right, 3.926991 / speed seconds.
TEST_F(ExitPathTest, QuarterTurnEndsTwoAndAHalfRightAndBeyond) {
  struct Case {
    float yaw;
    Vector3 start;
    float speed;
    Vector3 end;
    float endYaw;
  };
  const Case cases[] = {
      {0, {5.5f, 0, 16}, 13, {8, 0, 18.5f}, 90},  // +z ends facing +x
      {270, {0, 0, 3}, 10, {-2.5f, 0, 5.5f}, 0},
      {180, {0, 0.2f, 3}, 10, {-2.5f, 0.2f, 0.5f}, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("yaw " + std::to_string(static_cast<int>(c.yaw)));
    MovableController* car = PlaceCar("car_1x2", {2, 8}, 0);
    car->SetPosition(c.start);
    car->SetEuler({0, c.yaw, 0});
    car->speed = c.speed;
    const float dt = 0.005f;
    const int frames = RunToEnd(car, car->MoveInCircle(), dt);
    EXPECT_NEAR(static_cast<float>(frames) * dt, 3.926991f / c.speed, dt + 1e-4f);
    ExpectNear(car->Position(), c.end, 1e-4f, "end");
    EXPECT_NEAR(YawDelta(car->Euler().y, c.endYaw), 0.0f, 1e-3f);
    Object::Destroy(car->gameObject());
    LevelObjectsSpawner::movables.clear();
    Step();
  }
}

// The reversing turn: a 45-degree arc backing up while braking at 400 u/s^2,
// then a 45-degree arc forward from the stop, on a radius whose arc is as long
// as the braking distance. The car ends facing its direction of travel turned
// right, at the height it started.
TEST_F(ExitPathTest, ReversingTurnBrakesOnAShortArcThenDrivesOn) {
  struct Case {
    const char* what;
    float yaw;
    Vector3 start;
    float speed;
    float arcTime, arcLength, radius;
    Vector3 afterFirstArc;
    Vector3 end;
    float endYaw;
  };
  const Case cases[] = {
      {"reversing along -z at 20", 0, {5.5f, 0.25f, -1.5f}, 20, 0.05f, 0.5f, 0.63662f,
       {5.5f + 0.18646f, 0.25f, -1.5f - 0.45016f}, {5.5f - 0.26371f, 0.25f, -1.5f - 0.26371f}, 270},
      {"reversing along -x at 10", 90, {6, 0, 3}, 10, 0.025f, 0.125f, 0.159155f, {5.8875f, 0, 2.9534f},
       {5.9341f, 0, 3.0659f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MovableController* car = PlaceCar("car_1x2", {2, 8}, 0);
    car->SetPosition(c.start);
    car->SetEuler({0, c.yaw, 0});
    car->speed = c.speed;
    const float dt = 0.0025f;
    const float a0 = c.yaw * Mathf::Deg2Rad;
    const Vector3 centre1 = c.start + Vector3(std::cos(a0), 0, -std::sin(a0)) * c.radius;

    Step(1, dt);  // so that the step taken at the start is one of dt too
    RoutineHandle turn = car->StartCoroutine(car->BeckwardsCircle());
    float elapsed = dt, path = 0.0f;
    Vector3 previous = c.start;
    bool firstArcDone = false;
    while (!turn.await_ready() && elapsed < 1.0f) {
      const Vector3 at = car->Position();
      if (!firstArcDone) {
        path += Vector3::Distance(previous, at);
        EXPECT_NEAR(Vector3::Distance(at, centre1), c.radius, 1e-4f) << "on the first arc";
        firstArcDone = std::fabs(YawDelta(car->Euler().y, c.yaw - 45.0f)) < 1e-3f;
        if (firstArcDone) {
          EXPECT_LE(elapsed, c.arcTime + dt + 1e-5f);
          EXPECT_GE(elapsed, c.arcTime - 1e-5f);
          EXPECT_NEAR(path, c.arcLength, 3e-3f);
          ExpectNear(at, c.afterFirstArc, 1e-4f, "after the first arc");
        }
      }
      previous = at;
      Step(1, dt);
      elapsed += dt;
    }
    EXPECT_TRUE(firstArcDone);
    EXPECT_TRUE(turn.await_ready());
    ExpectNear(car->Position(), c.end, 1e-4f, "end");
    EXPECT_NEAR(YawDelta(car->Euler().y, c.endYaw), 0.0f, 1e-3f);
    Object::Destroy(car->gameObject());
    LevelObjectsSpawner::movables.clear();
    Step();
  }
}

// A car whose speed is 0 as its turn begins (swiped again while leaving)
// still finishes the turn in finite time and in the right pose.
TEST_F(ExitPathTest, TurnsStartedAtSpeedZeroStillEnd) {
  for (bool reversing : {false, true}) {
    SCOPED_TRACE(reversing ? "reversing turn" : "quarter turn");
    MovableController* car = PlaceCar("car_1x2", {2, 8}, 0);
    car->SetPosition({3, 0, 3});
    car->speed = 0.0f;
    const int frames = RunToEnd(car, reversing ? car->BeckwardsCircle() : car->MoveInCircle(), 1.0f / 60.0f, 600);
    EXPECT_LT(frames, 600);
    EXPECT_TRUE(std::isfinite(car->Position().x) && std::isfinite(car->Position().z));
    EXPECT_NEAR(YawDelta(car->Euler().y, reversing ? 270.0f : 90.0f), 0.0f, 1e-3f);
    Object::Destroy(car->gameObject());
    LevelObjectsSpawner::movables.clear();
    Step();
  }
}

// The final move goes all the way to an end point the camera sees; a car a
// bonus puts on its end point is reported the frame after, and only once.
TEST_F(ExitPathTest, FinalMoveReachesAnEndPointInViewAndFinishCarReportsOneFrameLater) {
  const Vector3 inView{24.0f, 0.0f, 18.5f};
  Find("TopEnd")->transform().SetPosition(inView);
  MovableController* car = PlaceCar("car_1x2", {5, 3}, 0);
  CountAllCars(5);
  Step();
  car->TryMove(kUp);
  ASSERT_TRUE(DriveOut(car));
  ExpectNear(car->Position(), inView, 1e-3f, "on the end point");

  MovableController* removed = PlaceCar("car_1x2", {9, 9}, 0);
  CountAllCars(5);
  const int before = LevelObjectsSpawner::FinishCountRestart;
  Step();
  removed->SetPosition({-3, 0, -3});
  removed->FinishCar({-3, 0, -3});
  removed->FinishCar({-3, 0, -3});  // the removal's second request
  EXPECT_TRUE(removed->IsFinishing());
  EXPECT_TRUE(IsListed(removed)) << "not reported inside the call";
  Step();
  EXPECT_FALSE(removed->gameObject()->activeInHierarchy());
  EXPECT_FALSE(IsListed(removed));
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 5);
  EXPECT_EQ(LevelObjectsSpawner::FinishCountRestart, before - 1) << "began to leave once";
  EXPECT_EQ(log().Count("MovableController: FinishCar on a car that is not in play; ignored"), 0);
}

// Two cars on one road: the car that finds the other leaving close by
// waits, jolting its body 0.3 forward and back every 0.5 s, until the other
// is more than its length nearer the road's end; then it drives out too.
// The car that went first never waits for the one behind.
TEST_F(ExitPathTest, SecondCarOnARoadWaitsJoltingUntilTheFirstHasPassed) {
  MovableController* first = PlaceCar("car_1x2", {5, 1}, 0);   // z 13..15
  MovableController* second = PlaceCar("car_1x2", {7, 2}, 0);  // z 12..14, a cell behind
  first->maxSpeed = 2.0f;  // slow, so the queue lasts a few tests
  CountAllCars(5);
  Step();
  first->TryMove(kUp);
  ASSERT_TRUE(DriveToRoad(first));
  second->TryMove(kUp);

  Transform& part = second->collidablePart->transform();
  const Vector3 rest = part.localPosition();
  std::vector<double> joltStarts;
  float highest = 0.0f;
  bool wasUp = false, firstWaited = false;
  double released = -1.0;
  const Vector3 end = kTopEnd;
  for (int i = 0; i < 900 && released < 0.0; ++i) {
    Step();
    firstWaited |= first->IsWaitingForOtherCarToPass();
    const float lift = part.localPosition().z - rest.z;
    highest = std::max(highest, lift);
    const bool up = lift > 0.05f;
    if (up && !wasUp) joltStarts.push_back(Time::timeAsDouble());
    wasUp = up;
    if (second->IsFinishing() && second->finishSnap.stage == Stage::MOVING_IN_PARKING) {
      released = Time::timeAsDouble();
      // Released once the first is more than its length nearer the end point.
      EXPECT_LT(Vector3::Distance(first->Position(), end) + 2.0f, Vector3::Distance(second->Position(), end));
    }
  }
  ASSERT_GT(released, 0.0);
  EXPECT_FALSE(firstWaited);
  ASSERT_GE(joltStarts.size(), 3u);
  for (size_t k = 1; k < joltStarts.size(); ++k)
    EXPECT_NEAR(joltStarts[k] - joltStarts[k - 1], 0.5, 1.0 / 60.0 + 1e-6) << "jolt " << k;
  EXPECT_NEAR(highest, 0.3f, 0.02f) << "forward along its length";
  EXPECT_FALSE(second->IsWaitingForOtherCarToPass());

  first->maxSpeed = 13.0f;
  ASSERT_TRUE(DriveOut(second));
  ASSERT_TRUE(DriveOut(first));
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 5);
  EXPECT_EQ(second->collidablePart->transform().localPosition(), rest);
}

// A leaving car ignores contacts and further triggers. A swiped car bounces
// off it as off a parked car, and the leaving car neither tilts nor stops
// waiting; on its way out it drives through an obstacle and another trigger.
TEST_F(ExitPathTest, ALeavingCarIgnoresContactsAndFurtherTriggers) {
  MovableController* first = PlaceCar("car_1x2", {5, 1}, 0);
  MovableController* waiting = PlaceCar("car_1x2", {7, 2}, 0);
  MovableController* swiped = PlaceCar("car_1x2", {7, 6}, 0);  // z 8..10, behind the waiting car
  first->maxSpeed = 2.0f;
  ObstacleController* onTheRoad = PlaceBlock({12, 12});
  onTheRoad->transform().SetPosition({12.5f, 0.0f, 18.5f});
  GameObject* another = GameObject::Create("AnotherTrigger");
  auto* volume = another->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {1.0f, 1.0f, 3.0f};
  another->transform().SetPosition({10.5f, 0.5f, 18.5f});
  CountAllCars(5);
  Step();
  first->TryMove(kUp);
  ASSERT_TRUE(DriveToRoad(first));
  waiting->TryMove(kUp);
  for (int i = 0; i < 120 && !waiting->IsWaitingForOtherCarToPass(); ++i) Step();
  ASSERT_TRUE(waiting->IsWaitingForOtherCarToPass());
  const Vector3 waitingAt = waiting->Position();

  swiped->TryMove(kUp);
  ASSERT_TRUE(Settle(swiped));
  EXPECT_FALSE(swiped->IsFinishing());
  const float gap = waiting->Position().z - swiped->Position().z;
  EXPECT_GE(gap, 2.0f - 1e-3f) << "bounced back off its rear";
  EXPECT_LT(gap, 3.4f);
  EXPECT_NEAR(Corner(swiped).z, std::round(Corner(swiped).z), 1e-4f);
  EXPECT_FALSE(waiting->IsTilting());
  EXPECT_TRUE(waiting->IsWaitingForOtherCarToPass());
  EXPECT_EQ(waiting->Position(), waitingAt);

  first->maxSpeed = 13.0f;
  bool jolted = false;
  for (int i = 0; i < 900 && first->gameObject()->activeInHierarchy(); ++i) {
    Step();
    jolted |= first->isCollisionMovement || waiting->isCollisionMovement;
  }
  EXPECT_FALSE(first->gameObject()->activeInHierarchy());
  EXPECT_FALSE(jolted);
  EXPECT_EQ(first->Road(), Find("topRoad"));
  EXPECT_FALSE(onTheRoad->IsTilting());
  EXPECT_EQ(onTheRoad->Position(), Vector3(12.5f, 0.0f, 18.5f));
}

// The last goal car hides the replay button and marks itself as the last one
// in the physics step in which it reaches its road, not when it arrives; a
// lost level, a car that does not count or cars still to leave change nothing.
// A car a bonus removed has begun to leave too.
TEST_F(ExitPathTest, TheLastGoalCarIsMarkedAsItSetsOff) {
  struct Case {
    const char* what;
    bool goalMode;   // the level names goal cars
    bool goalCar;    // the car that leaves is one
    int stillToLeave;
    bool lost;
    bool bonusTookOne;  // another counted car was removed by a bonus first
    bool last;
  };
  const Case cases[] = {
      {"the only car of a level without goal cars", false, false, 1, false, false, true},
      {"one of two cars", false, false, 2, false, false, false},
      {"the last car of a lost level", false, false, 1, true, false, false},
      {"the last goal car", true, true, 1, false, false, true},
      {"a plain car once no goal car is left", true, false, 0, false, false, false},
      {"the last car after a bonus took the other", false, false, 2, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UITouchHandler::FinishLastCar = false;
    GameController::LoseStage = c.lost;
    MovableController* car = PlaceCar(Record("car_1x2", {5, 3}, 0, c.goalCar));
    MovableController* other = PlaceCar(Record("car_1x2", {10, 10}, 0, c.goalMode));
    LevelObjectsSpawner::CarsFinish.clear();
    if (c.goalMode) LevelObjectsSpawner::CarsFinish.emplace_back(Ref<GameObject>(car->gameObject()), 1);
    LevelObjectsSpawner::FinishCount = LevelObjectsSpawner::FinishCountRestart = c.stillToLeave;
    Step();
    if (c.bonusTookOne) {
      other->FinishCar(other->Position());
      EXPECT_FALSE(UITouchHandler::FinishLastCar);
    }
    car->TryMove(kUp);
    ASSERT_TRUE(DriveToRoad(car));
    EXPECT_EQ(UITouchHandler::FinishLastCar, c.last);
    EXPECT_EQ(car->finishSnap.stage, Stage::WAITING) << "checked as it sets off";

    GameController::LoseStage = false;
    LevelObjectsSpawner::movables.clear();
    Object::Destroy(car->gameObject());
    Object::Destroy(other->gameObject());
    Step();
  }
}

// A bonus takes a car that waits in the queue: it drops the rest of its exit
// (and its jolt), goes straight out and is counted once.
TEST_F(ExitPathTest, FinishCarOnAWaitingCarCountsItOnce) {
  MovableController* first = PlaceCar("car_1x2", {5, 1}, 0);
  MovableController* waiting = PlaceCar("car_1x2", {7, 2}, 0);
  const Vector3 rest = waiting->collidablePart->transform().localPosition();
  first->maxSpeed = 2.0f;
  CountAllCars(5);
  Step();
  first->TryMove(kUp);
  ASSERT_TRUE(DriveToRoad(first));
  waiting->TryMove(kUp);
  for (int i = 0; i < 120 && !waiting->IsWaitingForOtherCarToPass(); ++i) Step();
  ASSERT_TRUE(waiting->IsWaitingForOtherCarToPass());
  Step(4);  // in the middle of a jolt
  ASSERT_NE(waiting->collidablePart->transform().localPosition(), rest);
  const int toLeave = LevelObjectsSpawner::FinishCountRestart;

  waiting->SetPosition({-3, 0, -3});
  waiting->FinishCar({-3, 0, -3});
  EXPECT_FALSE(waiting->IsWaitingForOtherCarToPass());
  EXPECT_EQ(waiting->collidablePart->transform().localPosition(), rest);
  EXPECT_EQ(LevelObjectsSpawner::FinishCountRestart, toLeave) << "it had begun to leave already";
  Step();
  EXPECT_FALSE(waiting->gameObject()->activeInHierarchy());
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 6);
  Step(60);
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 6) << "no second report from the dropped exit";
  EXPECT_EQ(waiting->collidablePart->transform().localPosition(), rest);
  first->maxSpeed = 13.0f;
  ASSERT_TRUE(DriveOut(first));
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 5);
}

// A whole-car snapshot taken in the middle of the turn puts a fresh car back
// at the start of that stage, and it leaves as the original would have.
TEST_F(ExitPathTest, ASnapshotResumesTheExitAtItsStage) {
  MovableController* car = PlaceCar("car_1x2", {5, 3}, 0);
  CountAllCars(5);
  Step();
  car->TryMove(kUp);
  for (int i = 0; i < 300 && car->finishSnap.stage != Stage::ROTATING; ++i) Step();
  ASSERT_EQ(car->finishSnap.stage, Stage::ROTATING);
  Step(5);
  const MovableController::State state = car->CreateState();
  const Vector3 turnStart = car->finishSnap.position;
  ExitLog original;
  ASSERT_TRUE(DriveOut(car, &original));

  MovableController* copy = PlaceCar("car_1x2", {12, 12}, 0);
  copy->SetRoad(Find("topRoad"));
  copy->Init(state, car->Data());
  EXPECT_TRUE(copy->IsFinishing());
  ExpectNear(copy->finishSnap.position, turnStart, 1e-3f, "back at the start of the turn");
  ExitLog resumed;
  resumed.Sample(copy);
  ASSERT_TRUE(DriveOut(copy, &resumed));
  EXPECT_EQ(resumed.Stages(), (std::vector<Stage>{Stage::ROTATING, Stage::FINISHING}));
  ExpectNear(resumed.Find(Stage::FINISHING)->position, original.Find(Stage::FINISHING)->position, 1e-3f,
             "the same turn");
}
