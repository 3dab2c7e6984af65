// The car-removal bonus tap: an armed tap on a non-goal car takes it away
// (effect, no swipe, finished at "End1" 0.8 s later); the gates that make it
// an ordinary press; overlapping removals; a car being removed cannot be
// swiped; a level taken down mid-removal leaves its pooled car alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/player_prefs.h"
#include "tests/game/gameplay/input/touch_fixture.h"

namespace touch_test {
namespace {

using namespace engine;

const Vector3 kEnd1{-20.0f, 0.0f, 5.0f};

class CarRemovalTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    GameObject::Create("End1")->transform().SetPosition(kEnd1);
    Arm(2);
  }

  /// The car-removal bonus unlocked, armed, with `uses` left, and every play gate open.
  static void Arm(int uses) {
    PlayerPrefs::SetInt("BonT3", 1);
    UITouchHandler::bonus1_n = uses;
    UITouchHandler::ActiveBonus = 1;
    UITouchHandler::CarMove = true;
    UITouchHandler::FinishLastCar = false;
  }

  static bool IsListed(const MovableController* car) {
    for (const auto& live : LevelObjectsSpawner::movables)
      if (live.Get() == car) return true;
    return false;
  }
};

TEST_F(CarRemovalTest, AnArmedTapTakesANonGoalCarAwayInsteadOfSwipingIt) {
  MovableController* car = PlaceCar({3, 4}, 0);
  const Vector3 start = car->Position();
  const Vector2 at = ScreenOf(car);

  Press(at);
  GameObject* effect = GameObject::Find("ElectricHit(copy)");
  ASSERT_NE(effect, nullptr) << "the electric hit plays on the car";
  EXPECT_NEAR(effect->transform().position().y, start.y + 1.0f, 1e-5f);
  EXPECT_NEAR(effect->transform().position().x, start.x, 1e-5f);
  EXPECT_NEAR(effect->transform().position().z, start.z, 1e-5f);
  EXPECT_EQ(handler()->movableObj.Get(), car);
  EXPECT_FALSE(handler()->isMouseDown) << "this press makes no swipe";

  MoveTo(at + Vector2(0.0f, 120.0f));
  Release(at + Vector2(0.0f, 120.0f));
  EXPECT_FALSE(car->isMoving);
  EXPECT_EQ(Text("LevelSwipe"), "0/5") << "a removal is not a swipe";

  Step(12, 0.05f);  // 0.65 s after the tap: shrinking, still in the car park
  EXPECT_TRUE(IsListed(car));
  EXPECT_NEAR(car->Position().x, start.x, 1e-5f);

  car->transform().SetLocalScale({0.2f, 0.2f, 0.2f});  // as shrunk by its pop-and-shrink
  Step(5, 0.05f);                                        // 0.88 s
  EXPECT_NEAR(car->transform().localScale().x, 1.0f, 1e-6f) << "back to full size for its pool";
  EXPECT_TRUE(car->IsFinishing() || !IsListed(car)) << "finished at End1";
  Step(5);
  EXPECT_FALSE(IsListed(car)) << "counted as gone";
  EXPECT_FALSE(car->gameObject()->activeSelf());
}

TEST_F(CarRemovalTest, WithoutAnOpenGateTheTapIsAnOrdinaryPress) {
  struct Case {
    const char* name;
    bool goal;
    void (*arrange)();
  };
  const Case cases[] = {
      {"a goal car", true, [] {}},
      {"no uses left", false, [] { UITouchHandler::bonus1_n = 0; }},
      {"not armed", false, [] { UITouchHandler::ActiveBonus = 0; }},
      {"a swiped car is still moving", false, [] { UITouchHandler::CarMove = false; }},
      {"the last counted car is leaving", false, [] { UITouchHandler::FinishLastCar = true; }},
      {"the bonus is still locked", false, [] { PlayerPrefs::SetInt("BonT3", 0); }},
  };
  for (const Case& c : cases) {
    MovableController* car = PlaceCar({3, 4}, 0, c.goal);  // placing a car reopens CarMove
    Arm(2);
    c.arrange();
    Drag(ScreenOf(car), {0.0f, 80.0f});
    EXPECT_EQ(GameObject::Find("ElectricHit(copy)"), nullptr) << c.name;
    EXPECT_TRUE(car->isMoving) << c.name << ": the press swipes as usual";
    Step(1, 1.0f);
    EXPECT_TRUE(IsListed(car)) << c.name << ": nothing takes the car away";
    LevelObjectsSpawner::movables.clear();
    car->gameObject()->SetActive(false);
    WaitOutSwipeBlock();
  }
}

TEST_F(CarRemovalTest, OverlappingRemovalsEachFinishTheirOwnCar) {
  MovableController* first = PlaceCar({1, 4}, 0);
  MovableController* second = PlaceCar({5, 4}, 0);
  MovableController* bystander = PlaceCar({3, 8}, 90);
  Press(ScreenOf(first));
  Release(ScreenOf(first), 0.2f);
  Arm(1);  // armed again for the next car
  WaitOutSwipeBlock();
  Press(ScreenOf(second));
  Release(ScreenOf(second));
  EXPECT_EQ(handler()->movableObj.Get(), second);
  Step(10, 0.1f);
  EXPECT_FALSE(IsListed(first)) << "the first removal finished its own car";
  EXPECT_FALSE(IsListed(second));
  EXPECT_TRUE(IsListed(bystander));
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "FinishCar on a car that is not in play"), 0)
      << "no car was asked to finish twice";
}

TEST_F(CarRemovalTest, ACarBeingTakenAwayCannotBeSwiped) {
  MovableController* car = PlaceCar({3, 4}, 0);
  Press(ScreenOf(car));
  Release(ScreenOf(car));
  UITouchHandler::ActiveBonus = 0;
  WaitOutSwipeBlock();
  Drag(ScreenOf(car), {0.0f, 80.0f});
  EXPECT_FALSE(car->isMoving);
  EXPECT_EQ(Text("LevelSwipe"), "0/5");
}

TEST_F(CarRemovalTest, ALevelTakenDownMidRemovalLeavesItsPooledCarAlone) {
  struct Case {
    const char* name;
    bool laidOutAgain;  ///< the pool hands the same car to the next layout within the 0.8 s
  };
  for (const Case& c : {Case{"taken down (a map pick)", false}, Case{"hidden and laid out again (a replay)", true}}) {
    MovableController* car = PlaceCar({3, 4}, 0);
    Press(ScreenOf(car));
    Release(ScreenOf(car));
    LevelController::DestroyLevel();
    Step(1, 0.1f);
    if (c.laidOutAgain) {
      LevelObjectsSpawner::movables.clear();
      car->gameObject()->SetActive(true);
      car->Init(CarRecord({5, 6}, 0));
      LevelObjectsSpawner::movables.push_back(car);
    }
    const Vector3 placedAt = car->Position();
    Step(1, 0.5f);  // the shrink step
    Step(1, 0.5f);
    Step(1, 0.5f);  // the finish step
    EXPECT_FALSE(car->IsFinishing()) << c.name << ": a pooled car must come out of its pool clean";
    EXPECT_NEAR(car->Position().x, placedAt.x, 1e-5f) << c.name << ": not sent to End1";
    EXPECT_NEAR(car->Position().z, placedAt.z, 1e-5f) << c.name;
    EXPECT_EQ(car->gameObject()->activeSelf(), c.laidOutAgain) << c.name;
    LevelObjectsSpawner::movables.clear();
    car->gameObject()->SetActive(false);
    Arm(2);
    WaitOutSwipeBlock();
  }
}

}  // namespace
}  // namespace touch_test
