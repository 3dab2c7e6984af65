// The moving barrier's loop: steps in order, the blocking collider switched at
// the start of each move, the wait while a car stands where the barrier
// closes (and only there), the pass period, and how the loop ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "tests/game/gameplay/obstacle/obstacle_fixture.h"

using namespace engine;
using obstacle_test::ObstacleTest;
using BarrierStep = ObstacleController::MovementData;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

BarrierStep MakeStep(float duration, Vector3 position, bool closed, Ease::Type ease = Ease::Type::Linear) {
  BarrierStep s;
  s.easeFunction = ease;
  s.duration = duration;
  s.position = position;
  s.isInteractable = closed;
  return s;
}

const Vector3 kUp{0, 0, 0}, kSunk{0, -1, 0};

class BarrierTest : public ObstacleTest {
 protected:
  void SetUp() override {
    ObstacleTest::SetUp();
    StartScene();
    UseLevel("test/lot");
  }

  /// A barrier whose blocking collider (on its root) is on, with a moving part at kUp.
  ObstacleController* MakeBarrier(std::vector<BarrierStep> steps, Vector3 centre = {0, 0.5f, 0},
                                  Vector3 size = {0.9f, 1, 0.9f}) {
    GameObject* o = GameObject::Create("Barrier");
    o->SetLayer(ObstacleController::kObstaclesLayer);
    auto* collider = o->AddComponent<BoxCollider>();
    collider->center = centre;
    collider->size = size;
    GameObject* tilt = GameObject::Create("Tilt");
    tilt->transform().SetParent(&o->transform(), false);
    GameObject* part = GameObject::Create("Bollard");
    part->transform().SetParent(&tilt->transform(), false);
    auto* barrier = o->AddComponent<ObstacleController>();
    barrier->collidablePart = tilt;
    barrier->isMoving = true;
    barrier->movablePart = part;
    barrier->blockingCollider = collider;
    barrier->movementData = std::move(steps);
    return barrier;
  }

  void Init(ObstacleController* barrier, Vector2Int cell, int angle = 0) {
    barrier->Init(Record(Type("block"), cell, angle));
  }

  /// A small car volume (layer 8) at a world point.
  static GameObject* CarAt(Vector3 at, int layer = ObstacleController::kCarsLayer) {
    GameObject* car = GameObject::Create("CarVolume");
    car->SetLayer(layer);
    car->transform().SetPosition(at);
    car->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    return car;
  }

  static bool Closed(const ObstacleController* b) { return b->blockingCollider->enabled(); }
  static Vector3 MovingPart(const ObstacleController* b) { return b->movablePart->transform().localPosition(); }

  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
};

TEST_F(BarrierTest, ClosingWaitsWhileACarStandsInTheWayAndClosesSoonAfterItLeaves) {
  ObstacleController* barrier = MakeBarrier({MakeStep(0.5f, kSunk, false), MakeStep(0.5f, kUp, true)});
  GameObject* car = CarAt({4.5f, 0.5f, 11.5f});  // on the barrier's cell (4, 4)
  Init(barrier, {4, 4});
  EXPECT_FALSE(Closed(barrier)) << "opening never waits, not even for a car in the way";

  Seconds(2.0f);
  EXPECT_FALSE(Closed(barrier)) << "a car stands where the barrier would close";
  EXPECT_NEAR(MovingPart(barrier).y, -1.0f, 1e-4f) << "and the closing move has not begun";

  car->SetActive(false);
  int frames = 0;
  while (!Closed(barrier) && frames < 60) {
    Step(1, kFrame);
    ++frames;
  }
  EXPECT_TRUE(Closed(barrier));
  EXPECT_LE(frames, 8) << "the way is looked at again every 0.1 s";
  EXPECT_LT(MovingPart(barrier).y, 0.0f) << "the collider switches at the start of the move";
  Step(31, kFrame);  // the 0.5 s move, plus a frame for its last tick
  EXPECT_NEAR(MovingPart(barrier).y, 0.0f, 1e-4f);
}

// The box looked at is the blocking collider's, centred at the barrier's
// position plus the collider's centre as stored (not turned with the
// barrier), half its size, turned by the barrier's rotation; only cars count.
TEST_F(BarrierTest, TheWayIsTheStoredColliderBoxTurnedByTheBarrier) {
  struct Case {
    const char* what;
    Vector3 at;
    int layer;
    bool blocks;
  };
  const Case cases[] = {
      {"car inside the box", {5.5f, 0.5f, 3.7f}, ObstacleController::kCarsLayer, true},
      {"car inside only because the box is turned", {5.8f, 0.5f, 5.3f}, ObstacleController::kCarsLayer, true},
      {"car where a turned centre would put the box", {4.5f, 0.5f, 3.0f}, ObstacleController::kCarsLayer, false},
      {"car where an unturned box would reach", {6.3f, 0.5f, 4.5f}, ObstacleController::kCarsLayer, false},
      {"obstacle inside the box", {5.5f, 0.5f, 4.5f}, ObstacleController::kObstaclesLayer, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // At (4.5, 0, 4.5) with yaw 90: the box spans x 5..6 and z 3.5..5.5.
    ObstacleController* barrier =
        MakeBarrier({MakeStep(0.3f, kSunk, false), MakeStep(0.3f, kUp, true)}, {1, 0.5f, 0}, {2, 1, 1});
    Init(barrier, {4, 11}, 90);
    ASSERT_NEAR(barrier->Position().x, 4.5f, 1e-4f);
    ASSERT_NEAR(barrier->Position().z, 4.5f, 1e-4f);
    GameObject* other = CarAt(c.at, c.layer);
    Seconds(0.45f);  // the closing step is due at 0.3 s and the next pass opens at 0.6 s
    EXPECT_EQ(Closed(barrier), !c.blocks);
    Object::Destroy(other);
    Object::Destroy(barrier->gameObject());
    Step(1, kFrame);
  }
}

// A one-step loop re-runs its step every pass: the move, then `duration` and
// one frame of waiting.
TEST_F(BarrierTest, AOneStepLoopRepeatsItsStepEveryDurationPlusAFrame) {
  constexpr float dt = 0.01f;
  ObstacleController* barrier = MakeBarrier({MakeStep(0.1f, {0, 1, 0}, false)});
  Init(barrier, {2, 2});
  std::vector<int> starts;
  bool waitingForStart = false;
  for (int frame = 0; frame < 130; ++frame) {
    Step(1, dt);
    const float y = MovingPart(barrier).y;
    if (waitingForStart && y > 0.0f) {
      starts.push_back(frame);
      waitingForStart = false;
    }
    if (y >= 1.0f - 1e-4f) {
      // Put the part back, so that the next pass shows as a new move.
      barrier->movablePart->transform().SetLocalPosition({0, 0, 0});
      waitingForStart = true;
    }
  }
  ASSERT_GE(starts.size(), 8u);
  for (size_t i = 1; i < starts.size(); ++i) {
    const int period = starts[i] - starts[i - 1];
    EXPECT_GE(period, 11) << "pass " << i;
    EXPECT_LE(period, 12) << "pass " << i;
  }
}

TEST_F(BarrierTest, ADisabledLoopFinishesItsPassThenEndsForGood) {
  ObstacleController* barrier = MakeBarrier({MakeStep(0.5f, kSunk, false), MakeStep(0.5f, kUp, true)});
  Init(barrier, {3, 3});
  Seconds(0.25f);
  barrier->SetEnabled(false);
  Seconds(0.4f);
  EXPECT_TRUE(Closed(barrier)) << "the pass goes on to its closing step";
  Seconds(3.0f);
  EXPECT_TRUE(Closed(barrier)) << "no further pass";
  EXPECT_NEAR(MovingPart(barrier).y, 0.0f, 1e-4f);
  barrier->SetEnabled(true);
  Seconds(2.0f);
  EXPECT_TRUE(Closed(barrier)) << "enabling again does not restart the loop; Init does";
  Init(barrier, {3, 3});
  EXPECT_FALSE(Closed(barrier));
}

TEST_F(BarrierTest, DeactivationStopsTheLoopAtOnce) {
  ObstacleController* barrier = MakeBarrier({MakeStep(0.5f, kSunk, false), MakeStep(0.5f, kUp, true)});
  Init(barrier, {3, 3});
  Seconds(0.25f);
  barrier->gameObject()->SetActive(false);
  Seconds(0.1f);
  barrier->gameObject()->SetActive(true);
  Seconds(2.0f);
  EXPECT_FALSE(Closed(barrier)) << "the closing step never ran";
  EXPECT_NEAR(MovingPart(barrier).y, -1.0f, 1e-4f) << "the move under way still finished";
}

// The shipped barrier: bollards up and blocking for 3 s, sunk and open for 3 s;
// while sunk a car can stand on its cell, and then it waits before rising.
TEST_F(BarrierTest, ShippedBarrierCyclesAndWaitsForACarOnItsCell) {
  ObstacleController* barrier = Place(Type("moving_barrier"), {6, 6}, 0);
  ASSERT_NE(barrier, nullptr);
  ASSERT_TRUE(barrier->isMoving);
  Seconds(1.5f);
  EXPECT_TRUE(Closed(barrier));
  EXPECT_NEAR(MovingPart(barrier).y, 0.0f, 1e-3f);
  Seconds(3.0f);  // 4.5 s
  EXPECT_FALSE(Closed(barrier));
  EXPECT_NEAR(MovingPart(barrier).y, -0.9f, 1e-3f);
  GameObject* car = CarAt(barrier->Position() + Vector3(0, 0.45f, 0));
  Seconds(3.0f);  // 7.5 s: it would have risen at 6 s
  EXPECT_FALSE(Closed(barrier));
  Object::Destroy(car);
  Seconds(0.5f);
  EXPECT_TRUE(Closed(barrier));
  EXPECT_EQ(ErrorCount(), 0) << Errors();
}

TEST_F(BarrierTest, ABarrierWithoutStepsOrPartsStaysStill) {
  ObstacleController* noSteps = MakeBarrier({});
  Init(noSteps, {1, 1});
  ObstacleController* noPart = MakeBarrier({MakeStep(0.2f, kSunk, false)});
  noPart->movablePart = nullptr;
  Init(noPart, {2, 1});
  Seconds(1.0f);
  EXPECT_TRUE(Closed(noSteps));
  EXPECT_TRUE(Closed(noPart));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "has no moving part or no blocking collider"), 1);
}

}  // namespace
