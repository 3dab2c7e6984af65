// Pointer events: through the camera ray to the object of the collider
// under the pointer, and the UI router that sees every event first.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/input/input_fixture.h"

using namespace engine;
using input_test::Calls;
using input_test::InputTest;
using input_test::PointerRecorder;
using Strings = std::vector<std::string>;

namespace {

// With the camera at z = -10, the front face of a box of size 2 at (0, 3, 0) covers
// screen y 665..850 and one at (0, -3, 0) covers 110..295 (x 178..362 for both).
constexpr Vector2 kOnUpper{270, 760};
// Pixel row 200 lies within the 110..295 that the lower box covers.
constexpr Vector2 kOnLower{270, 200};
// The centre ray runs along y = 0, between the lower box (y -4..-2) and the upper one (y 2..4), so
// it meets neither.
constexpr Vector2 kOnNothing{270, 480};

// Adds two boxes above and below the screen centre, each with its own recorder, so the object name
// in a call tells which one was hit.
class RoutingTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    upper_ = MakeBox("Upper", {0, 3, 0});
    lower_ = MakeBox("Lower", {0, -3, 0});
  }
  GameObject* upper_ = nullptr;
  GameObject* lower_ = nullptr;
};

TEST_F(RoutingTest, PressAndReleaseReachTheObjectUnderThePointer) {
  struct Case {
    const char* what;
    Vector2 press, release;
    Strings expected;
  };
  const Case cases[] = {
      {"tap on the upper box", kOnUpper, kOnUpper,
       {"Upper:MouseDown", "Upper:PointerDown", "Upper:MouseUp", "Upper:PointerUp", "Upper:Click"}},
      {"tap on the lower box", kOnLower, kOnLower,
       {"Lower:MouseDown", "Lower:PointerDown", "Lower:MouseUp", "Lower:PointerUp", "Lower:Click"}},
      {"pressed on one box, released on the other: the pressed one hears the release, no click", kOnUpper, kOnLower,
       {"Upper:MouseDown", "Upper:PointerDown", "Upper:Drag(0,-560)", "Upper:MouseUp", "Upper:PointerUp"}},
      {"pressed off every box: nothing, wherever it ends", kOnNothing, kOnUpper, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls().clear();
    // The next Step runs frame count + 1, so the press falls in the first of the two steps and the
    // release in the second. In the third case the pointer goes from y 760 to 200 between them,
    // which is the drag of -560.
    const int f = Time::frameCount() + 1;
    // The scripted pointer is a temporary that is gone before Step runs, so its events have to be
    // queued outside it.
    ScriptedPointer().Press(c.press, f).Release(c.release, f + 1);
    Step(2);
    EXPECT_EQ(Calls(), c.expected);
  }
}

TEST_F(RoutingTest, TheRayIgnoresLayerTwoTriggersAndInactiveColliders) {
  struct Case {
    const char* what;
    int layer;
    bool trigger;
    bool active;
  };
  const Case cases[] = {
      {"Ignore Raycast layer", 2, false, true},
      {"trigger", 0, true, true},
      {"deactivated", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Pixel y 760 is 280 above the centre, so the ray climbs 280/480 * tan(30°), about 0.337, per
    // unit of depth. It reaches y 1.35 at this box's front face, 4 units from the camera, which is
    // inside the box's 0.7..2.7.
    GameObject* front = MakeBox("Front", {0, 1.7f, -5}, c.layer, c.trigger);  // across the ray to Upper
    front->SetActive(c.active);
    Calls().clear();
    // Without a frame argument the click puts press and release into the next frame, so one Step
    // delivers all five calls.
    ScriptedPointer().Click(kOnUpper);
    Step();
    EXPECT_EQ(Calls(), (Strings{"Upper:MouseDown", "Upper:PointerDown", "Upper:MouseUp", "Upper:PointerUp", "Upper:Click"}))
        << "the ray goes through to the box behind";
    // The box must be gone before the next case places its own in the same spot.
    Object::DestroyImmediate(front);
  }
  // The same box, active, solid and on layer 8, now blocks the ray. This shows that the cases
  // above got through because of their settings and not because the box missed the ray.
  GameObject* front = MakeBox("Front", {0, 1.7f, -5}, 8);
  Calls().clear();
  ScriptedPointer().Click(kOnUpper);
  Step();
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(Calls().front(), "Front:MouseDown") << "a collider on an ordinary layer in front takes the press";
  (void)front;
}

TEST_F(RoutingTest, DragsComeOncePerFrameThatMovedWithTheirDelta) {
  // The script spans frames f to f + 4, which the five steps below run. The first drag is
  // (290,710) - (270,700) = (20,10) and the next, two frames later, is (300,750) - (290,710) =
  // (10,40).
  const int f = Time::frameCount() + 1;
  ScriptedPointer pointer;
  pointer.Press({270, 700}, f)
      .MoveTo({280, 700}, f + 1)
      .MoveTo({290, 710}, f + 1)  // same frame: merged into one drag
      .MoveTo({290, 710}, f + 2)  // no movement: no drag
      .MoveTo({300, 750}, f + 3)
      .Release({300, 750}, f + 4);
  Step(5);
  EXPECT_EQ(Calls(), (Strings{"Upper:MouseDown", "Upper:PointerDown", "Upper:Drag(20,10)", "Upper:Drag(10,40)",
                              "Upper:MouseUp", "Upper:PointerUp", "Upper:Click"}));
  // The click is the last call to store its event, so these values are those of the click. It
  // comes although the pointer was dragged, because press and release hit the same box.
  const PointerEventData& e = upper_->GetComponent<PointerRecorder>()->lastEvent;
  EXPECT_EQ(e.pressPosition, (Vector2{270, 700}));
  EXPECT_EQ(e.position, (Vector2{300, 750}));
  EXPECT_TRUE(e.dragging);
  EXPECT_EQ(e.pointerPress.Get(), upper_);
  // The release ray meets the box's front face (z = -1, 9 units from the camera) here:
  const float unitsPerPixel = 9.0f * std::tan(Mathf::Deg2Rad * 30.0f) / 480.0f;
  // The release is 300 - 270 = 30 pixels right of the centre and 750 - 480 = 270 above it. At
  // about 0.0108 units per pixel that is x 0.32 and y 2.92, on the upper box's face.
  EXPECT_NEAR(e.worldPosition.x, 30 * unitsPerPixel, 1e-3f);
  EXPECT_NEAR(e.worldPosition.y, 270 * unitsPerPixel, 1e-3f);
  EXPECT_NEAR(e.worldPosition.z, -1.0f, 1e-3f);
}

TEST_F(RoutingTest, ASwipeDragsOnEveryStepAndTheGameReadsPressMinusCurrent) {
  // The car swipe: press (500, 500) and drag to (500, 600): press - current = (0, -100), the finger went up.
  GameObject* wide = MakeBox("Wide", {0, 0, 0});
  // The swipe runs at x 500, outside the 178..362 that the two small boxes cover, so only the wide
  // box can be hit.
  wide->GetComponent<BoxCollider>()->size = {20, 20, 2};
  Calls().clear();
  int release = 0;
  // Four steps over 100 pixels give four drags of 25. The six frames run below hold the press, the
  // four moves and the release.
  ScriptedPointer().Swipe({500, 500}, {500, 600}, 4, Time::frameCount() + 1, &release);
  Step(6);
  EXPECT_EQ(Calls(), (Strings{"Wide:MouseDown", "Wide:PointerDown", "Wide:Drag(0,25)", "Wide:Drag(0,25)", "Wide:Drag(0,25)",
                              "Wide:Drag(0,25)", "Wide:MouseUp", "Wide:PointerUp", "Wide:Click"}));
  const PointerEventData& e = wide->GetComponent<PointerRecorder>()->lastEvent;
  EXPECT_EQ(e.pressPosition - e.position, (Vector2{0, -100}));
}

TEST_F(RoutingTest, AnObjectGoneBeforeTheReleaseHearsNothingMore) {
  const int f = Time::frameCount() + 1;
  ScriptedPointer().Press(kOnUpper, f).Release(kOnUpper, f + 2);
  // Runs only the press frame. The object is destroyed before the two steps that run the empty
  // frame and the release.
  Step();
  Object::Destroy(upper_);
  Step(2);
  EXPECT_EQ(Calls(), (Strings{"Upper:MouseDown", "Upper:PointerDown"}));

  Calls().clear();
  // The object goes inactive inside its first callback. The PointerDown of the same press is then
  // held back too, as are the release and the click.
  lower_->GetComponent<PointerRecorder>()->deactivateOnMouseDown = true;
  ScriptedPointer().Click(kOnLower);
  Step();
  EXPECT_EQ(Calls(), Strings{"Lower:MouseDown"}) << "deactivated by its own OnMouseDown";
}

TEST_F(RoutingTest, DisabledComponentsAreSkipped) {
  // Both recorders sit on one object and note the same name, so only the number of calls tells
  // them apart: 5 if the disabled one is skipped, 10 if not.
  upper_->GetComponent<PointerRecorder>()->SetEnabled(false);
  auto* second = upper_->AddComponent<PointerRecorder>();
  (void)second;
  ScriptedPointer().Click(kOnUpper);
  Step();
  EXPECT_EQ(Calls().size(), 5u) << "only the enabled recorder";
}

TEST_F(RoutingTest, ClickCountsRunWithinTheMultiClickTime) {
  auto* rec = upper_->GetComponent<PointerRecorder>();
  ScriptedPointer().Click(kOnUpper);
  Step();
  EXPECT_EQ(rec->lastEvent.clickCount, 1);
  // Step(10) stops exactly on the frame of the click, so the gap between clicks is 10 frames. That
  // is still close enough for the count to go on to 2, while the gap of 30 frames below starts
  // again at 1.
  ScriptedPointer().Click(kOnUpper, Time::frameCount() + 10);  // 10 frames = 0.17 s later
  Step(10);
  EXPECT_EQ(rec->lastEvent.clickCount, 2);
  ScriptedPointer().Click(kOnUpper, Time::frameCount() + 30);  // 0.5 s later
  Step(30);
  EXPECT_EQ(rec->lastEvent.clickCount, 1);
}

TEST_F(RoutingTest, WithoutAMainCameraThePointerReachesNoCollider) {
  // The ray needs the main camera. Without one the press finds no object, logs no error and still
  // updates the raw button state.
  camera_->SetEnabled(false);
  ScriptedPointer().Click(kOnUpper);
  Step();
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the raw pointer still works";
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
}

// --- The UI router --------------------------------------------------------------------

/// Records what it is offered and consumes the kinds it is told to.
class FakeUi : public UiPointerRouter {
 public:
  bool consumeDown = false, consumeDrag = false, consumeUp = false;
  Strings seen;
  bool RoutePointerEvent(PointerEventType type, PointerEventData& e) override {
    // The event type is used as the index, so this order must match the values of
    // PointerEventType.
    const char* names[] = {"Down", "Drag", "Up"};
    seen.push_back(names[static_cast<int>(type)]);
    bool consume = type == PointerEventType::Down ? consumeDown : type == PointerEventType::Drag ? consumeDrag : consumeUp;
    // A consumer of the press names the object that takes it. The test reads this back through
    // Input::pointer() after the gesture.
    if (consume && type == PointerEventType::Down) e.pointerPress = GameObject::Find("Panel");
    // Router events go into the same list as the collider callbacks, so one comparison also checks
    // that the UI is asked first.
    Calls().push_back(std::string("UI:") + names[static_cast<int>(type)] + (consume ? "(consumed)" : ""));
    return consume;
  }
};

TEST_F(RoutingTest, TheUiRouterSeesEveryEventFirstAndWhatItConsumesGoesNoFurther) {
  // The fake router looks this object up by name when it consumes a press, so it must exist before
  // the cases run.
  GameObject::Create("Panel");
  struct Case {
    const char* what;
    bool down, drag, up;
    Strings expected;
  };
  const Case cases[] = {
      {"UI takes nothing: the collider gets it all", false, false, false,
       {"UI:Down", "Upper:MouseDown", "Upper:PointerDown", "UI:Drag", "Upper:Drag(10,0)", "UI:Up", "Upper:MouseUp",
        "Upper:PointerUp", "Upper:Click"}},
      {"UI takes the press (a button over the play area): no collider hears the gesture", true, true, true,
       {"UI:Down(consumed)", "UI:Drag(consumed)", "UI:Up(consumed)"}},
      {"UI takes only the press: later events have no pressed collider", true, false, false,
       {"UI:Down(consumed)", "UI:Drag", "UI:Up"}},
      {"UI takes the drag: the collider misses it but still gets its release and click", false, true, false,
       {"UI:Down", "Upper:MouseDown", "Upper:PointerDown", "UI:Drag(consumed)", "UI:Up", "Upper:MouseUp", "Upper:PointerUp",
        "Upper:Click"}},
      {"UI takes the release: the pressed collider is released but gets no click", false, false, true,
       {"UI:Down", "Upper:MouseDown", "Upper:PointerDown", "UI:Drag", "Upper:Drag(10,0)", "UI:Up(consumed)", "Upper:MouseUp",
        "Upper:PointerUp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeUi ui;
    ui.consumeDown = c.down;
    ui.consumeDrag = c.drag;
    ui.consumeUp = c.up;
    // Input is given the address of a local, which is why it is cleared at the end of each round,
    // before the router goes out of scope.
    Input::SetUiRouter(&ui);
    Calls().clear();
    // Press, move and release each get a frame of their own, so the move of 10 pixels shows as one
    // Drag(10,0) between the other two.
    const int f = Time::frameCount() + 1;
    ScriptedPointer().Press(kOnUpper, f).MoveTo(kOnUpper + Vector2{10, 0}, f + 1).Release(kOnUpper + Vector2{10, 0}, f + 2);
    Step(3);
    EXPECT_EQ(Calls(), c.expected);
    if (c.down) {
      EXPECT_EQ(Input::pointer().pointerPress.Get(), GameObject::Find("Panel"));
    }
    Input::SetUiRouter(nullptr);
  }
}

TEST_F(RoutingTest, TheRouterIsClearedWhenTheEngineEnds) {
  FakeUi ui;
  Input::SetUiRouter(&ui);
  EXPECT_EQ(Input::uiRouter(), &ui);
  // The router is still alive here and nobody clears it by hand, so the null below comes from the
  // engine restart itself.
  Restart();
  EXPECT_EQ(Input::uiRouter(), nullptr);
}

}  // namespace
