// A car goes back to its pool mid-play (tilted, flashing, greyed, jolting,
// leaving, waiting) and is handed out for another level: it must start
// clean, whether it was put away by Disable or simply deactivated.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "tests/game/gameplay/car/car_fixture.h"

using namespace engine;
using car_test::CarTest;

class CarReuseTest : public CarTest {
 protected:
  /// Leaves the car in the middle of everything it can be in the middle of.
  void Dirty(MovableController* car, ObstacleController* wall) {
    car->Collide(Vector3::Right());    // tilt
    car->SetInteractable(false);       // grey fade
    car->TryMove({0.0f, -60.0f});      // flash, moving
    Step(3);
    Collision contact;
    contact.gameObject = wall->gameObject();
    contact.collider = wall->gameObject()->GetComponent<Collider>();
    car->OnCollisionEnter(contact);    // bounce: jolt and a pending stop
    car->SetIsFinishing(true);
    car->SetIsWaitingForOtherCarToPass(true);
    car->SetRoad(wall->gameObject());
    car->finishSnap.Save(MovableController::FinishSnap::FinishStage::ROTATING, {1, 2, 3}, {0, 45, 0});
    ASSERT_TRUE(car->IsTilting());
    ASSERT_TRUE(car->isCollisionMovement);
    ASSERT_NE(car->collidablePart->transform().localEulerAngles(), Vector3(0.0f, 90.0f, 0.0f));
  }

  /// What a car taken out of play must not carry (Disable or Init clears it).
  static void ExpectCleared(const MovableController* car) {
    EXPECT_FALSE(car->IsFinishing());
    EXPECT_FALSE(car->IsTilting());
    EXPECT_FALSE(car->IsWaitingForOtherCarToPass());
    EXPECT_FALSE(car->isMoving);
    EXPECT_FALSE(car->isCollisionMovement);
    EXPECT_EQ(car->finishSnap.stage, MovableController::FinishSnap::FinishStage::WAITING);
    EXPECT_EQ(car->finishSnap.position, Vector3::Zero());
    EXPECT_EQ(car->finishSnap.euler, Vector3::Zero());
    EXPECT_EQ(car->finishSnap.finishPosition, Vector3::Zero());
    EXPECT_EQ(car->collidablePart->transform().localEulerAngles(), Vector3(0.0f, 90.0f, 0.0f));
    for (const Renderer* r : {car->movableRenderer.Get(), car->movableRenderer2.Get()})
      EXPECT_EQ(r->propertyBlock().GetColor(Shader::PropertyToID("_Albedo")), Color(0.0f, 0.0f, 0.0f, 0.0f));
  }

  /// A freshly placed car: also swipeable and in full colour.
  static void ExpectClean(const MovableController* car) {
    ExpectCleared(car);
    EXPECT_TRUE(car->IsInteractable());
    for (const Renderer* r : {car->movableRenderer.Get(), car->movableRenderer2.Get()})
      EXPECT_EQ(r->propertyBlock().GetFloat(Shader::PropertyToID("_GrayscaleIntensity")), 0.0f);
  }
};

TEST_F(CarReuseTest, APooledCarStartsCleanInTheNextLevel) {
  enum class Path { Disable, Deactivate, InitInPlay };
  for (Path path : {Path::Disable, Path::Deactivate, Path::InitInPlay}) {
    SCOPED_TRACE(path == Path::Disable      ? "put away by Disable"
                 : path == Path::Deactivate ? "deactivated by its pool"
                                            : "placed again while still in play");
    UseLevel("test/lot");
    MovableController* car = PlaceCar("car_1x2", {4, 8}, 0);
    ObstacleController* wall = PlaceBlock({4, 6});
    Step();
    Dirty(car, wall);

    if (path == Path::Disable) {
      car->Disable();
      EXPECT_TRUE(UITouchHandler::CarMove);
      ExpectCleared(car);
    } else if (path == Path::Deactivate) {
      car->gameObject()->SetActive(false);
    }
    LevelObjectsSpawner::movables.clear();

    // Handed out for another level before the pending stop of its bounce came due.
    const Level* next = UseLevel("test/empty_level");
    car->gameObject()->SetActive(true);
    car->Init(CarTest::Record("car_1x2", {1, 4}, 0, true, Color(0.2f, 0.2f, 0.8f, 1.0f)));
    LevelObjectsSpawner::movables.push_back(car);
    ExpectClean(car);
    EXPECT_TRUE(car->finish());
    EXPECT_EQ(car->Road(), wall->gameObject()) << "the road is left as it was (set anew by the next exit)";
    const Vector3 placed{1.5f, 0.0f, static_cast<float>(next->Size().y - 4) - 1.0f};
    EXPECT_EQ(car->Position(), placed);

    if (path == Path::InitInPlay) {
      // The jolt, tilt, flash and fade of the last use were stopped: none of them moves,
      // turns or lights the car.
      Step(30);
      EXPECT_EQ(car->Position(), placed);
      ExpectClean(car);
    } else {
      // Swiped at once: the stale stop must not cancel the new move.
      car->TryMove({0.0f, 60.0f});
      StepFixed();
      StepFixed();
      EXPECT_TRUE(car->isMoving);
      EXPECT_LT(car->Position().z, placed.z);
      EXPECT_FALSE(car->IsTilting());
    }

    Object::Destroy(car->gameObject());
    Object::Destroy(wall->gameObject());
    LevelObjectsSpawner::movables.clear();
    Step();
  }
}

// A finish request for a car that is no longer in play is refused, so it
// cannot go back to its pool marked as leaving.
TEST_F(CarReuseTest, FinishCarIgnoresACarThatIsNotInPlay) {
  MovableController* car = PlaceCar("car_1x2", {4, 8}, 0);
  car->Disable();
  LevelObjectsSpawner::movables.clear();
  car->FinishCar({0.0f, 0.0f, 40.0f});
  EXPECT_FALSE(car->IsFinishing());
  EXPECT_EQ(log().Count("MovableController: FinishCar on a car that is not in play; ignored"), 1);

  car->gameObject()->SetActive(true);  // active, but no longer listed
  car->FinishCar({0.0f, 0.0f, 40.0f});
  EXPECT_FALSE(car->IsFinishing());
}
