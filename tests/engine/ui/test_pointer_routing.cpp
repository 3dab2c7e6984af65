// Pointer routing: which element takes a press, what it blocks, canvas
// groups, sorting, world-space canvases, and what reaches the colliders.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_2d.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using namespace engine;

/// A button on a panel on a screen canvas, over a play area that is a world
/// collider filling the main camera's view.
class PointerRoutingTest : public UiTest {
 protected:
  // Also called by the case table between cases, so it must rebuild the whole scene and reassign
  // every pointer, not rely on a new fixture object.
  void SetUp() override {
    UiTest::SetUp();
    // The member initialiser runs once per fixture object, so a repeated SetUp has to reset the
    // count itself.
    clicks = 0;
    InstallPhysics(engine());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
    playArea = GameObject::Create("PlayArea");
    playArea->AddComponent<BoxCollider>()->size = {100, 100, 1};
    playProbe = playArea->AddComponent<PointerProbe>();

    canvas = MakeScreenCanvas("Canvas");
    panel = MakeImage("Panel", canvas, {0, 0}, {300, 300});  // x 120..420, y 330..630
    button = MakeImage("Button", panel, {0, 0}, {100, 60});   // x 220..320, y 450..510
    buttonComp = button->AddComponent<ui::Button>();
    buttonProbe = button->AddComponent<PointerProbe>();
    buttonComp->onClick.AddListener(buttonComp, [this] { ++clicks; });
    Step();
  }

  // Schedules the press for the next frame and the release for the one after, then runs one frame
  // more. Counting from the current frame lets a test call it repeatedly. With two different
  // points the pointer moves while held, which is how the cases get their drag.
  void PressRelease(Vector2 press, Vector2 release) {
    int f = Time::frameCount();
    ScriptedPointer().Press(press, f + 1).Release(release, f + 2);
    Step(3);
  }

 public:  // the case table's set-up functions reach these
  GameObject* playArea = nullptr;
  // Logs what reaches the collider; an empty log means the UI kept the pointer to itself.
  PointerProbe* playProbe = nullptr;
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* button = nullptr;
  ui::Button* buttonComp = nullptr;
  PointerProbe* buttonProbe = nullptr;
  // Counts onClick calls only. The button's probe logs pointer events separately, so a dead button
  // can log a click while this stays 0.
  int clicks = 0;
};

// The centre of the button, of the panel and of the 540 x 960 window.
constexpr Vector2 kOnButton{270, 480};
// Inside the panel's x 120..420 and y 330..630, but left of the button, which starts at x 220.
constexpr Vector2 kOnPanelOnly{150, 350};
constexpr Vector2 kOutside{50, 50};

// The setup function changes a freshly built scene just before the press. The two event strings
// are the probes' logs in order of arrival, empty when nothing arrived.
struct RouteCase {
  const char* name;
  std::function<void(PointerRoutingTest&)> setup;
  Vector2 press, release;
  int clicks;
  const char* buttonEvents;
  const char* playEvents;
};

// Whatever takes the press also owns the drag and the release, wherever the pointer ends up.
// Pressed on the button and released at (50, 50), the button still logs down,drag,up and the play
// area logs nothing.
TEST_F(PointerRoutingTest, ThePressGoesToTheTopmostElementAndStopsThere) {
  auto none = [](PointerRoutingTest&) {};
  const RouteCase cases[] = {
      {"the button takes the click", none, kOnButton, kOnButton, 1, "down,up,click", ""},
      {"the panel blocks the play area", none, kOnPanelOnly, kOnPanelOnly, 0, "", ""},
      {"outside the panel the play area gets it", none, kOutside, kOutside, 0, "", "down,up,click"},
      {"released off the button: no click", none, kOnButton, kOnPanelOnly, 0, "down,drag,up", ""},
      {"released outside every element: still the UI's", none, kOnButton, kOutside, 0, "down,drag,up", ""},
      {"pressed outside, released over the button: no click through it", none, kOutside, kOnButton, 0, "",
       "down,drag,up"},
      {"a non-interactable group: the button is dead, the panel still blocks",
       [](PointerRoutingTest& t) { t.panel->AddComponent<ui::CanvasGroup>()->SetInteractable(false); },
       kOnButton, kOnButton, 0, "down,up,click", ""},
      {"a group that does not block raycasts lets the press through",
       [](PointerRoutingTest& t) { t.panel->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false); },
       kOnButton, kOnButton, 0, "", "down,up,click"},
      {"a group that ignores its parents blocks again",
       [](PointerRoutingTest& t) {
         t.panel->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
         // Without this group the button would inherit the panel's setting and let the press
         // through, as in the case before.
         t.button->AddComponent<ui::CanvasGroup>()->SetIgnoreParentGroups(true);
       },
       kOnButton, kOnButton, 1, "down,up,click", ""},
      {"a disabled canvas group has no effect",
       [](PointerRoutingTest& t) {
         auto* g = t.panel->AddComponent<ui::CanvasGroup>();
         g->SetBlocksRaycasts(false);
         g->SetInteractable(false);
         // Both flags are off by now, so a click shows that disabling the group cancels each of
         // them.
         g->SetEnabled(false);
       },
       kOnButton, kOnButton, 1, "down,up,click", ""},
      {"an inactive panel is not there", [](PointerRoutingTest& t) { t.panel->SetActive(false); }, kOnButton,
       kOnButton, 0, "", "down,up,click"},
      {"a disabled canvas is not there",
       [](PointerRoutingTest& t) { t.canvas->GetComponent<ui::Canvas>()->SetEnabled(false); }, kOnButton, kOnButton,
       0, "", "down,up,click"},
      {"a non-interactable button blocks but does not click",
       [](PointerRoutingTest& t) { t.buttonComp->SetInteractable(false); }, kOnButton, kOnButton, 0,
       "down,up,click", ""},
      {"a disabled button component does not click",
       [](PointerRoutingTest& t) { t.buttonComp->SetEnabled(false); }, kOnButton, kOnButton, 0, "down,up,click", ""},
      {"an image that is no raycast target lets the panel take it",
       [](PointerRoutingTest& t) { t.button->GetComponent<ui::Image>()->SetRaycastTarget(false); }, kOnButton,
       kOnButton, 0, "", ""},
      {"a clear panel still catches the pointer",
       [](PointerRoutingTest& t) { t.panel->GetComponent<ui::Image>()->SetColor(Color::Clear()); }, kOnPanelOnly,
       kOnPanelOnly, 0, "", ""},
      {"a button popped down to scale 0 cannot be hit",
       [](PointerRoutingTest& t) { t.button->transform().SetLocalScale({0, 0, 0}); }, kOnButton, kOnButton, 0, "",
       ""},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once for this test, so the existing scene goes first.
    // The scene of the last case is left for the framework's own TearDown.
    TearDown();
    SetUp();
    // Must follow SetUp, since the function works through the pointers SetUp has just assigned.
    c.setup(*this);
    PressRelease(c.press, c.release);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(buttonProbe->Joined(), c.buttonEvents);
    EXPECT_EQ(playProbe->Joined(), c.playEvents);
  }
}

// The tint is read only after a draw, because drawing is what brings it up to date with the
// button's state.
TEST_F(PointerRoutingTest, AButtonIsTintedWhileHeldAndWhenItCannotBeUsed) {
  Renderer2D batch;  // no graphics context: the quads are queued and dropped
  auto* image = button->GetComponent<ui::Image>();
  auto draw = [&] { ui::UiSystem::Current()->DrawOverlay(batch); };
  int f = Time::frameCount();
  ScriptedPointer().Press(kOnButton, f + 1).Release(kOnButton, f + 3);
  // With the press at f + 1 and the release at f + 3, two frames end at f + 2, while the button is
  // still held. The next two pass the release.
  Step(2);
  draw();
  EXPECT_EQ(image->transitionTint(), buttonComp->pressedColor());
  Step(2);
  draw();
  EXPECT_EQ(image->transitionTint(), buttonComp->normalColor());
  panel->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
  // No frame runs after the group change; the draw alone must pick up the disabled state inherited
  // from the panel.
  draw();
  EXPECT_EQ(image->transitionTint(), buttonComp->disabledColor());
  EXPECT_EQ(image->color(), Color::White());  // the image's own colour is never touched
}

TEST_F(PointerRoutingTest, EventDataNamesThePressedObjectAndTheElementUnderThePointer) {
  // The pressed object stays the button for the whole press, while the entered one follows the
  // pointer to the panel.
  PressRelease(kOnButton, kOnPanelOnly);
  EXPECT_EQ(buttonProbe->pressAtUp, "Button");
  EXPECT_EQ(buttonProbe->enterAtUp, "Panel");
  PressRelease(kOnButton, kOutside);
  // The play area's collider lies under this point, but it does not count as an entered element.
  EXPECT_EQ(buttonProbe->enterAtUp, "");
}

TEST_F(PointerRoutingTest, ACaptionInsideTheButtonPassesTheClickUpToIt) {
  // Anchors from 0 to 1 with no size delta stretch the caption over the whole button, so a press
  // at the button's centre lands on the caption first.
  GameObject* caption = MakeRect("Caption", button, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  caption->AddComponent<ui::Text>()->SetText("Play");  // a raycast target, handling nothing itself
  PressRelease(kOnButton, kOnButton);
  // Exactly one click: passing the event up must not deliver it twice.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(buttonProbe->Joined(), "down,up,click");
}

TEST_F(PointerRoutingTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  // Same parent, place and size as the first button, so sibling order alone decides which of them
  // is hit.
  GameObject* second = MakeImage("Second", panel, {0, 0}, {100, 60});
  auto* secondButton = second->AddComponent<ui::Button>();
  int secondClicks = 0;
  secondButton->onClick.AddListener(secondButton, [&] { ++secondClicks; });
  PressRelease(kOnButton, kOnButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(secondClicks, 1);
  // Puts the second button underneath. The counters are never reset, so from here each check adds
  // to the earlier totals.
  second->transform().SetAsFirstSibling();
  PressRelease(kOnButton, kOnButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(secondClicks, 1);

  // A canvas made earlier but sorted higher covers this one.
  GameObject* overlay = MakeScreenCanvas("Overlay", {540, 960}, 0.0f, 5);
  MakeImage("Fade", overlay, {0, 0}, {540, 960});
  // First in the hierarchy, the overlay would lose if sibling order decided; only its sorting
  // order of 5 can put it on top.
  overlay->transform().SetAsFirstSibling();
  Step();
  PressRelease(kOnButton, kOnButton);
  // The fade image has no button but still takes the press, so the count stays at 1.
  EXPECT_EQ(clicks, 1);
  overlay->GetComponent<ui::Canvas>()->SetSortingOrder(-1);
  PressRelease(kOnButton, kOnButton);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, AFullScreenTouchAreaBelowTheButtonsGetsPressesAndDrags) {
  // The play area as a screen element under everything else (the game's swipe handler).
  GameObject* touch = MakeRect("Touch", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  touch->AddComponent<ui::Image>()->SetColor(Color::Clear());
  // Last added would mean topmost, which would take presses from the panel; as first sibling it
  // gets only what the others leave.
  touch->transform().SetAsFirstSibling();
  auto* probe = touch->AddComponent<PointerProbe>();
  Step();
  DragFromTo({100, 100}, {100, 200});
  // The release at (100, 200) is still on the touch area, left of the panel's edge at x 120, so a
  // click follows even after a drag.
  EXPECT_EQ(probe->Joined(), "down,drag,up,click");
  EXPECT_EQ(playProbe->Joined(), "");
  // The probe keeps adding to its log, so it is emptied before the next gesture.
  probe->events.clear();
  // A move shorter than the drag threshold is no drag.
  DragFromTo({100, 100}, {105, 100});
  EXPECT_EQ(probe->Joined(), "down,up,click");
  probe->events.clear();
  PressRelease(kOnPanelOnly, kOnPanelOnly);  // the panel is above the touch area
  EXPECT_EQ(probe->Joined(), "");
}

TEST_F(PointerRoutingTest, AButtonThatDestroysItselfOnClickEndsThePressCleanly) {
  // Runs beside the counting listener from SetUp, so the click must still be counted although the
  // button goes away during it. After this press the button's component and probe are gone with it
  // and must not be used.
  buttonComp->onClick.AddListener(buttonComp, [this] { Object::Destroy(button); });
  PressRelease(kOnButton, kOnButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  PressRelease(kOnButton, kOnButton);  // the panel is still there
  EXPECT_EQ(playProbe->Joined(), "");
}

TEST_F(PointerRoutingTest, WorldCanvasButtonsAreHitThroughTheCameraRay) {
  // The screen canvas would otherwise take the press at the window's centre before the world
  // canvas was reached.
  canvas->SetActive(false);
  // A world canvas of 4 x 3 units in front of the play area, facing the camera.
  GameObject* world = GameObject::Create("WinCanvas");
  world->SetLayer(10);
  auto* wc = world->AddComponent<ui::Canvas>();
  wc->SetRenderMode(ui::RenderMode::WorldSpace);
  world->GetComponent<ui::RectTransform>()->SetSizeDelta({400, 300});
  world->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  // Between the camera at z -10 and the collider, whose 1-unit depth puts its front face at z
  // -0.5, so the ray meets the canvas first.
  world->transform().SetPosition({0, 0, -1});
  // At 0.01 scale this is a 1 x 1 unit square around the origin, straight ahead of the camera.
  GameObject* offer = MakeImage("Offer", world, {0, 0}, {100, 100});
  offer->SetLayer(10);
  auto* offerButton = offer->AddComponent<ui::Button>();
  int offers = 0;
  offerButton->onClick.AddListener(offerButton, [&] { ++offers; });
  Step();
  PressRelease({270, 480}, {270, 480});
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(playProbe->Joined(), "");
  // Beside the button, on the canvas's own rect (no raycast target there): the play area.
  PressRelease({270, 300}, {270, 300});
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(playProbe->Joined(), "down,up,click");
  // A camera that does not see layer 10 does not hit its canvas.
  Camera::main()->cullingMask = ~(1 << 10);
  // The previous press left its events in the log and would spoil the comparison.
  playProbe->events.clear();
  PressRelease({270, 480}, {270, 480});
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(playProbe->Joined(), "down,up,click");
}

TEST_F(PointerRoutingTest, ScreenCanvasesWinOverWorldCanvases) {
  GameObject* world = GameObject::Create("WorldCanvas");
  world->AddComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
  world->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  world->transform().SetPosition({0, 0, -1});
  // 3 x 3 units at the view's centre, so this image and the screen button both lie under the
  // press.
  GameObject* behind = MakeImage("Behind", world, {0, 0}, {300, 300});
  auto* behindProbe = behind->AddComponent<PointerProbe>();
  Step();
  PressRelease(kOnButton, kOnButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(behindProbe->Joined(), "");
  auto* events = ui::EventSystem::Current();
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->RaycastAt(kOnButton), button);
  // The query covers UI elements only: the play area is under this point, and the answer is still
  // null.
  EXPECT_EQ(events->RaycastAt(kOutside), nullptr);
}

}  // namespace
}  // namespace ui_test
