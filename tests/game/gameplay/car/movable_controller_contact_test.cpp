// What a moving car does on contact: which party tilts, the single bounce per
// step, the stop at the next fixed step, the explosive obstacle that loses
// the level, and the road trigger that starts the exit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/particle_system.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "tests/game/gameplay/car/car_fixture.h"

using namespace engine;
using car_test::CarTest;

namespace {

constexpr Vector2 kUp{0.0f, -60.0f};    // finger up: +z for a car along z
constexpr Vector2 kDown{0.0f, 60.0f};   // finger down: -z

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace

class CarContactTest : public CarTest {
 protected:
  /// Steps until `car` reports a hit (its jolt starts); false when none comes.
  bool DriveUntilHit(MovableController* car, int maxFrames = 300) {
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      if (car->isCollisionMovement) return true;
    }
    return false;
  }
};

// Who tilts when a swiped car runs into something: a parked car does; a
// moving or leaving car, a car tagged as a world-space button and a plain
// collider do not. The swiped car bounces off every one of them.
TEST_F(CarContactTest, OnlyAParkedCarOrAnObstacleTilts) {
  struct Case {
    const char* what;
    bool otherMoves;
    bool otherLeaves;
    bool tagged;
    bool tilts;
  };
  const Case cases[] = {
      {"parked car", false, false, false, true},
      {"car driving the other way", true, false, false, false},
      {"leaving car", true, true, false, false},
      {"car tagged WorldSpaceButton", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MovableController* car = PlaceCar("car_1x2", {5, 10}, 0);     // z 4..6, drives +z
    MovableController* other = PlaceCar("car_1x2", {5, 2}, 180);  // z 13..15, facing -z
    if (c.tagged) other->gameObject()->SetTag("WorldSpaceButton");
    const Vector3 start = car->Position();
    Step();
    car->TryMove(kUp);
    if (c.otherMoves) other->TryMove(kDown);
    if (c.otherLeaves) other->SetIsFinishing(true);  // stands where it is: its exit moves it
    ASSERT_TRUE(DriveUntilHit(car));
    EXPECT_EQ(other->IsTilting(), c.tilts);
    EXPECT_TRUE(car->hitParticle->isPlaying());
    ASSERT_TRUE(Settle(car));
    EXPECT_GT(car->Position().z, start.z);
    if (c.otherMoves && !c.otherLeaves) {
      // Both bounced back onto whole cells, short of each other.
      ASSERT_TRUE(Settle(other));
      EXPECT_NEAR(Corner(other).z, std::round(Corner(other).z), 1e-4f);
      EXPECT_GE(other->Position().z - car->Position().z, 2.0f - 1e-4f);
    } else {
      EXPECT_NEAR(other->Position().z - car->Position().z, 2.0f, 1e-4f) << "on the cell next to the other car";
    }
    EXPECT_NEAR(Corner(car).z, std::round(Corner(car).z), 1e-4f);
    if (c.otherLeaves) {
      EXPECT_TRUE(other->isMoving) << "a leaving car ignores the contact";
    }
    Object::Destroy(car->gameObject());
    Object::Destroy(other->gameObject());
    LevelObjectsSpawner::movables.clear();
    Step();
  }
}

// Two cars swiped toward each other close at twice their speed; at the
// shipped speeds they still always end on whole cells without overlapping,
// whatever the gap and however far apart in time they were swiped.
TEST_F(CarContactTest, HeadOnCarsNeverEndUpOverlapping) {
  for (int gap = 1; gap <= 9; ++gap) {
    for (int lag = 0; lag <= 12; lag += 3) {
      SCOPED_TRACE("gap " + std::to_string(gap) + " cells, second swipe " + std::to_string(lag) + " frames later");
      MovableController* car = PlaceCar("car_1x2", {5, 14}, 0);              // z 0..2
      MovableController* other = PlaceCar("car_1x2", {5, 13 - gap}, 180);  // back end at z 2 + gap
      ASSERT_NEAR(other->Position().z - car->Position().z, 2.0f + static_cast<float>(gap), 1e-4f);
      Step();
      car->TryMove(kUp);
      Step(lag);
      other->TryMove(kDown);
      ASSERT_TRUE(Settle(car));
      ASSERT_TRUE(Settle(other));
      EXPECT_GE(other->Position().z - car->Position().z, 2.0f - 1e-4f);
      EXPECT_NEAR(Corner(car).z, std::round(Corner(car).z), 1e-4f);
      EXPECT_NEAR(Corner(other).z, std::round(Corner(other).z), 1e-4f);
      Object::Destroy(car->gameObject());
      Object::Destroy(other->gameObject());
      LevelObjectsSpawner::movables.clear();
      Step();
    }
  }
}

// A collider that is neither a car nor an obstacle only bounces the car.
TEST_F(CarContactTest, APlainColliderOnlyBouncesTheCar) {
  MovableController* car = PlaceCar("car_1x3", {2, 12}, 0);  // z 1..4
  GameObject* post = GameObject::Create("Post");
  post->AddComponent<BoxCollider>()->size = {0.9f, 1.0f, 0.9f};
  post->transform().SetPosition({2.5f, 0.5f, 8.5f});
  Step();
  car->TryMove(kUp);
  ASSERT_TRUE(DriveUntilHit(car));
  EXPECT_FALSE(car->hitParticle->isPlaying());
  ASSERT_TRUE(Settle(car));
  ExpectNear(car->Position(), {2.5f, 0.0f, 6.5f}, "on the three cells below the post");
}

// Two contacts in one step: both parked cars tilt, the car bounces once and
// stops at the next fixed step; contacts after that are ignored.
TEST_F(CarContactTest, TwoContactsBeforeTheNextFixedStep) {
  MovableController* car = PlaceCar("car_1x2", {7, 12}, 0);   // column 7, z 2..4
  // Two parked cars that share column 7 of row 5 (z 10..11), one reaching left, one right.
  MovableController* left = PlaceCar("car_1x2", {8, 5}, 90);   // columns 7..8
  MovableController* right = PlaceCar("car_1x2", {6, 5}, 270); // columns 6..7
  Step();
  car->TryMove(kUp);
  ASSERT_TRUE(DriveUntilHit(car));
  EXPECT_TRUE(left->IsTilting());
  EXPECT_TRUE(right->IsTilting());
  ASSERT_TRUE(car->isMoving) << "still moving until the next fixed step";

  StepFixed();
  EXPECT_FALSE(car->isMoving);
  EXPECT_TRUE(UITouchHandler::CarMove);
  ASSERT_TRUE(Settle(car));
  ExpectNear(car->Position(), {7.5f, 0.0f, 9.0f}, "on the two cells below row 5");

  // A contact once the car has stopped does nothing: no jolt, no tilt.
  Step(30);
  ASSERT_FALSE(left->IsTilting());
  ObstacleController* dropped = PlaceBlock({7, 7});  // onto the car's front cell
  Step(3);
  EXPECT_FALSE(car->isCollisionMovement);
  EXPECT_FALSE(dropped->IsTilting());
  ExpectNear(car->Position(), {7.5f, 0.0f, 9.0f}, "a parked car is not bounced");
}

// A swipe that arrives between a contact and the next fixed step is cancelled
// by the pending stop.
TEST_F(CarContactTest, SwipeBeforeThePendingStopIsCancelled) {
  MovableController* car = PlaceCar("car_1x2", {3, 12}, 0);
  PlaceBlock({3, 6});
  Step();
  car->TryMove(kUp);
  ASSERT_TRUE(DriveUntilHit(car));
  car->TryMove(kDown);
  EXPECT_TRUE(car->isMoving);
  EXPECT_FALSE(UITouchHandler::CarMove);
  StepFixed();
  EXPECT_FALSE(car->isMoving);
  EXPECT_TRUE(UITouchHandler::CarMove);
}

// An explosive obstacle: it tilts, a blast appears above it, it and the car
// are sent far away (the car's snap there is an exact tie, which rounds to
// even), the level is lost, and the touch flag settles one fixed step later.
TEST_F(CarContactTest, ExplosiveObstacleBlowsTheCarUpAndLosesTheLevel) {
  MovableController* car = PlaceCar("car_1x2", {4, 12}, 0);  // offset (0.5, 0, -1)
  ObstacleController* mine = PlaceBlock({4, 6}, ObstacleController::kExplosiveObstaclesLayer);
  const Vector3 mineAt = mine->Position();
  UITouchHandler::Enabled = true;
  Step();
  car->TryMove(kUp);
  ASSERT_TRUE(DriveUntilHit(car));

  EXPECT_TRUE(mine->IsTilting());
  GameObject* blast = GameObject::Find("Explosion(copy)");
  ASSERT_NE(blast, nullptr);
  ExpectNear(blast->transform().position(), mineAt + Vector3(0.0f, 2.0f, 0.0f), "blast above the obstacle");
  ExpectNear(mine->Position(), {999.0f, 999.0f, 999.0f}, "obstacle sent away");
  EXPECT_TRUE(GameController::LoseStage);
  EXPECT_FALSE(UITouchHandler::Enabled);
  EXPECT_FALSE(UITouchHandler::CarMove);

  StepFixed();
  EXPECT_TRUE(UITouchHandler::CarMove);
  ASSERT_TRUE(Settle(car));
  // (999 - 0.5) rounds to 998 (even), (999 + 1 - 1/3) to 1000.
  ExpectNear(car->Position(), {998.5f, 0.0f, 999.0f}, "car sent away, snapped ties to even");
}

// Entering a trigger while moving starts the exit, with the trigger as the road.
TEST_F(CarContactTest, EnteringARoadTriggerStartsTheExit) {
  MovableController* car = PlaceCar("car_1x2", {9, 3}, 0);  // z 11..13
  GameObject* road = GameObject::Create("TopRoadTrigger");
  auto* volume = road->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {16.0f, 1.0f, 1.0f};
  road->transform().SetPosition({8.0f, 0.5f, 16.5f});
  Step();
  car->TryMove(kUp);
  bool leaving = false;
  for (int i = 0; i < 120 && !leaving; ++i) {
    Step();
    leaving = car->IsFinishing();
  }
  ASSERT_TRUE(leaving);
  EXPECT_EQ(car->Road(), road);
  EXPECT_TRUE(car->isMoving);
  EXPECT_FALSE(car->isCollisionMovement);
}

// A parked car standing in a trigger, or one that is jolting, does not leave.
TEST_F(CarContactTest, OnlyAMovingCarThatIsNotJoltingEntersTheExit) {
  MovableController* car = PlaceCar("car_1x2", {9, 3}, 0);
  GameObject* road = GameObject::Create("Trigger");
  auto* volume = road->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  road->transform().SetPosition(car->Position());
  Step(5);
  EXPECT_FALSE(car->IsFinishing());

  car->TryMove(kUp);
  car->isCollisionMovement = true;
  car->OnTriggerEnter(*volume);
  EXPECT_FALSE(car->IsFinishing());
}
