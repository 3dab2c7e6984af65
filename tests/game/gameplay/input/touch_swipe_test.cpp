// Swiping cars by scripted pointer drags in screen pixels: axis and sense per
// car angle, the 50-pixel threshold, one swipe per press, the input gate, the
// swipe block after a release, and swipes during a tutorial.
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/tutorial/tutorial_controller.h"
#include "tests/game/gameplay/input/touch_fixture.h"

namespace touch_test {
namespace {

using namespace engine;

void ExpectDirection(const MovableController* car, const Vector3& expected, const std::string& what) {
  EXPECT_TRUE(car->isMoving) << what;
  EXPECT_NEAR(car->movementDirection.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(car->movementDirection.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(car->movementDirection.z, expected.z, 1e-5f) << what;
}

TEST_F(TouchTest, ASwipeDrivesTheCarAlongItsAxisInTheSenseOfTheDrag) {
  // The finger's movement on the screen (pixels, y up); the car's axis comes
  // from its angle, a drag across that axis gives its positive direction.
  struct Case {
    int angle;
    Vector2 move;
    Vector3 direction;
  };
  const Case cases[] = {
      {0, {0, 80}, {0, 0, 1}},      {0, {0, -80}, {0, 0, -1}},      {0, {80, 0}, {0, 0, 1}},
      {0, {36, -36}, {0, 0, -1}},   {180, {0, 80}, {0, 0, 1}},      {180, {0, -80}, {0, 0, -1}},
      {90, {80, 0}, {1, 0, 0}},     {90, {-80, 0}, {-1, 0, 0}},     {90, {0, 80}, {1, 0, 0}},
      {270, {80, 0}, {1, 0, 0}},    {270, {-80, 0}, {-1, 0, 0}},    {-90, {-80, 10}, {-1, 0, 0}},
  };
  int swipes = 0;
  for (const Case& c : cases) {
    const std::string what = "angle " + std::to_string(c.angle) + ", move (" + std::to_string(c.move.x) + ", " +
                             std::to_string(c.move.y) + ")";
    MovableController* car = PlaceCar({3, 4}, c.angle);
    UITouchHandler::CanReplay = false;
    Drag(ScreenOf(car), c.move);
    ExpectDirection(car, c.direction, what);
    EXPECT_TRUE(UITouchHandler::CanReplay) << what;
    EXPECT_FALSE(UITouchHandler::CarMove) << what;
    ++swipes;
    EXPECT_EQ(Text("LevelSwipe"), std::to_string(swipes) + (swipes <= 5 ? "/5" : swipes <= 8 ? "/8" : "/12"))
        << what;
    // Out of the way of the next case.
    LevelObjectsSpawner::movables.clear();
    car->gameObject()->SetActive(false);
    UITouchHandler::CarMove = true;
    WaitOutSwipeBlock();
  }
}

TEST_F(TouchTest, OnlyADragOfMoreThan50PixelsIsASwipe) {
  struct Case {
    Vector2 move;  ///< press minus current is its negative
    bool swipes;
  };
  const Case cases[] = {
      {{30, 40}, false}, {{30, 40.1f}, true}, {{0, -51}, true},  {{-36, 36}, true},
      {{50, 0}, false},  {{50.5f, 0}, true},  {{0, 50}, false},  {{12, 12}, false},
  };
  for (const Case& c : cases) {
    MovableController* car = PlaceCar({3, 4}, 0);
    Drag(ScreenOf(car), c.move);
    EXPECT_EQ(car->isMoving, c.swipes) << "move (" << c.move.x << ", " << c.move.y << ")";
    LevelObjectsSpawner::movables.clear();
    car->gameObject()->SetActive(false);
    WaitOutSwipeBlock();
  }
}

TEST_F(TouchTest, OnePressMakesAtMostOneSwipe) {
  MovableController* car = PlaceCar({3, 4}, 0);
  const Vector2 at = ScreenOf(car);
  Press(at);
  for (float y = 60.0f; y <= 300.0f; y += 60.0f) MoveTo(at + Vector2(0.0f, y));
  Release(at + Vector2(0.0f, 300.0f));
  EXPECT_TRUE(car->isMoving);
  EXPECT_EQ(Text("LevelSwipe"), "1/5");
}

TEST_F(TouchTest, NoSwipeWithoutAPressedInteractableCarOrWithInputOff) {
  struct Case {
    const char* name;
    bool inputOn;
    bool interactable;
    bool pressOnGround;  ///< the press misses the car, the drag passes over it
  };
  const Case cases[] = {
      {"input gate off", false, true, false},
      {"a car that may not be swiped", true, false, false},
      {"a press on empty ground", true, true, true},
  };
  for (const Case& c : cases) {
    MovableController* car = PlaceCar({3, 4}, 0);
    if (!c.interactable) {
      car->SetInteractable(false);
      Step(70);  // the grey fade
    }
    UITouchHandler::Enabled = c.inputOn;
    const Vector2 from = c.pressOnGround ? EmptyGround(3, 1) : ScreenOf(car);
    Press(from);
    MoveTo(ScreenOf(car));
    MoveTo(ScreenOf(car) + Vector2(0.0f, 120.0f));
    Release(ScreenOf(car) + Vector2(0.0f, 120.0f));
    EXPECT_FALSE(car->isMoving) << c.name;
    EXPECT_EQ(Text("LevelSwipe"), "0/5") << c.name;
    EXPECT_FALSE(handler()->isMouseDown) << c.name;
    LevelObjectsSpawner::movables.clear();
    car->gameObject()->SetActive(false);
    UITouchHandler::Enabled = true;
    WaitOutSwipeBlock();
  }
}

TEST_F(TouchTest, AReleaseBlocksSwipesFor300Milliseconds) {
  MovableController* car = PlaceCar({3, 4}, 0);
  const Vector2 at = ScreenOf(car);
  const float dt = 0.05f;

  // A tap, then a swipe started 0.1 s after its release: blocked, and the
  // drag keeps the block for as long as the press lasts.
  Press(EmptyGround(6, 1), dt);
  Release(EmptyGround(6, 1), dt);
  Step(1, dt);
  Press(at, dt);
  for (int i = 1; i <= 12; ++i) MoveTo(at + Vector2(0.0f, 60.0f + 5.0f * static_cast<float>(i)), dt);
  EXPECT_FALSE(car->isMoving) << "the press began dragging inside the block";
  Release(at + Vector2(0.0f, 120.0f), dt);

  // The block ends 0.3 s after the latest release.
  Step(1, dt);
  Press(at, dt);
  MoveTo(at + Vector2(0.0f, 80.0f), dt);
  EXPECT_FALSE(car->isMoving) << "0.1 s after the release";
  Release(at + Vector2(0.0f, 80.0f), dt);
  Step(7, dt);
  Press(at, dt);
  MoveTo(at + Vector2(0.0f, 80.0f), dt);
  EXPECT_TRUE(car->isMoving) << "0.4 s after the release";
}

TEST_F(TouchTest, EveryPendingEndOfTheBlockCountsNotOnlyTheLatest) {
  // Release R1 at 0; a press without a drag from 0.10 to 0.15 schedules a
  // second end of the block at 0.45 without cancelling the first at 0.30. A
  // drag at 0.40 finds the block over and swipes (and cancels the 0.45 one).
  MovableController* car = PlaceCar({3, 4}, 0);
  const Vector2 at = ScreenOf(car);
  const float dt = 0.05f;
  Press(EmptyGround(6, 1), dt);
  Release(EmptyGround(6, 1), dt);                 // t = 0
  Step(1, dt);                                    // 0.05
  Press(at, dt);                                  // 0.10
  Release(at, dt);                                // 0.15
  Step(3, dt);                                    // 0.30: the first end of the block
  Press(at, dt);                                  // 0.35
  MoveTo(at + Vector2(0.0f, 80.0f), dt);          // 0.40
  EXPECT_TRUE(car->isMoving);
  EXPECT_FALSE(handler()->dragObj);
}

TEST_F(TouchTest, SwipesDuringATutorialNeitherArmTheReplayNorSkipTheCounter) {
  MovableController* car = PlaceCar({3, 4}, 0);
  TutorialController::Active = true;
  UITouchHandler::CanReplay = false;
  Drag(ScreenOf(car), {0.0f, 80.0f});
  EXPECT_FALSE(UITouchHandler::CanReplay) << "tutorial swipes do not make a level replayable";
  EXPECT_EQ(Text("LevelSwipe"), car->isMoving ? "1/5" : "0/5") << "a swipe the tutorial lets through is counted";
  TutorialController::Active = false;
}

}  // namespace
}  // namespace touch_test
