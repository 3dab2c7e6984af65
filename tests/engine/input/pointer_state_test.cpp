// The raw pointer: per-frame down / held / up, positions with the origin at
// the bottom left, from scripted events and from SDL's mouse events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/render/window.h"
#include "tests/engine/input/input_fixture.h"

using namespace engine;
using input_test::InputTest;

namespace {

struct FrameState {
  bool down, held, up;
  Vector2 position;
  int touches;
};

// Takes the state of button 0 after a Step, in the member order of FrameState. The z of the mouse
// position is dropped.
FrameState Read() {
  Vector3 p = Input::mousePosition();
  return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), {p.x, p.y},
          Input::touchCount()};
}

TEST_F(InputTest, ScriptedPressDragReleaseGivesEachFramesStateAndPosition) {
  ScriptedPointer pointer;
  // The script covers four frames from the next one on. The fifth expected row runs past its end
  // and shows that the position stays where the finger lifted while the touch count falls to 0.
  const int f = Time::frameCount() + 1;
  pointer.Press({100, 200}, f).MoveTo({150, 260}, f + 1).MoveTo({150, 300}, f + 2).Release({150, 300}, f + 3);
  const FrameState expected[] = {
      {true, true, false, {100, 200}, 1},   // pressed
      {false, true, false, {150, 260}, 1},  // dragged
      {false, true, false, {150, 300}, 1},
      {false, false, true, {150, 300}, 1},  // released: the finger still counts in the frame it lifts
      {false, false, false, {150, 300}, 0},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    Step();
    FrameState s = Read();
    EXPECT_EQ(s.down, expected[i].down);
    EXPECT_EQ(s.held, expected[i].held);
    EXPECT_EQ(s.up, expected[i].up);
    EXPECT_EQ(s.position, expected[i].position);
    EXPECT_EQ(s.touches, expected[i].touches);
  }
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreBothSeen) {
  // Both events land in one frame. Down and up report what happened during the frame, while held
  // reports how it ended, so held is false although both others are true.
  ScriptedPointer().Click({10, 20});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TouchPhasesFollowThePointer) {
  ScriptedPointer pointer;
  const int f = Time::frameCount() + 1;
  // Nothing is scripted for f + 2, and that gap is what produces the Stationary phase before the
  // release at f + 3.
  pointer.Press({50, 50}, f).MoveTo({60, 70}, f + 1).Release({60, 70}, f + 3);
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
  for (TouchPhase phase : phases) {
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, phase);
  }
  // The loop has stopped on the release frame, where the touch can still be read. The release is
  // at the last move's position, so the delta is zero.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  // Cleared so that the count below covers only the call that follows.
  log().Clear();
  // With no touch present, asking for touch 0 returns a Touch in phase Stationary and logs a
  // warning.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "there is no touch 0"), 1);
}

// SDL_Event is a union and its type says which member applies. This builds only button presses and
// releases, so it fills the button member; motion events have their own helper below.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

TEST_F(InputTest, SdlMouseEventsArriveFlippedToABottomLeftOrigin) {
  // SDL counts y down from the top of the window; the game counts it up from the bottom.
  Window::DispatchEvent(engine(), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The screen is 960 pixels high, so row 100 from the top becomes 960 - 100 - 0.5 = 859.5 from
  // the bottom. The half pixel is also added to x, giving 100.5.
  EXPECT_EQ(Input::mousePosition(), (Vector3{100.5f, 859.5f, 0.0f})) << "pixel centre, y from the bottom";

  Window::DispatchEvent(engine(), MouseMotion(100, 0));
  Window::DispatchEvent(engine(), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 0));
  Step();
  EXPECT_NEAR(Input::mousePosition().y, 959.5f, 1e-4f) << "the top row";
  // SDL numbers the right button 3, but the game reads it as button 1. The left button, pressed a
  // frame earlier, is still held, so the buttons are tracked separately.
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Window::DispatchEvent(engine(), MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 0));
  Window::DispatchEvent(engine(), MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 100, 0));  // not a pointer button
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Neither the left release nor the X1 release may end the hold on the right button.
  EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, LosingFocusEndsAHeldPress) {
  Window::DispatchEvent(engine(), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
  Step();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Window::DispatchEvent(engine(), focus);
  Step();
  // No button event was sent, so this release comes from the loss of focus alone.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The release that SDL may still send later changes nothing.
  Window::DispatchEvent(engine(), MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ScriptedEventsForALaterFrameWaitForIt) {
  ScriptedPointer pointer;
  pointer.Press({1, 1}, Time::frameCount() + 3);
  // The press is due on the third frame from now, and two steps stop one frame short of it.
  Step(2);
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, ABadButtonIsRefusedWithAWarning) {
  // The frame argument is spelled out only to reach the button argument after it.
  ScriptedPointer().Press({1, 1}, ScriptedPointer::kNextFrame, 7);
  Step();
  EXPECT_FALSE(Input::GetMouseButton(7));
  // The count of 1 covers both the refused press and the query for button 7 above.
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "button 7 is not a pointer button"), 1);
}

}  // namespace
