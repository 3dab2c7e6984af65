// Releases: the win screen's decline tap and next button (left once per win),
// a world-space button on the win screen, the lose screen's tap and button,
// and taps on props.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "game/monetisation/analytics/analytics.h"
#include "tests/game/gameplay/input/touch_fixture.h"

namespace touch_test {

/// A prop: answers the tap message.
class TouchTestProp : public engine::Component {
  ENGINE_OBJECT(TouchTestProp)

 public:
  int taps = 0;
  void Tap() { ++taps; }
  static void Reflect(engine::TypeBuilder<TouchTestProp>& t) { t.Method("Tap", &TouchTestProp::Tap); }
};

namespace {

using namespace engine;

class ReleaseTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    TypeRegistry::Register<TouchTestProp>();
  }

  /// The level is won and the win panel's decline text shows.
  void ShowWinScreen() {
    GameController::WinStage = true;
    if (!GameObject::Find("NoThanksText")) GameObject::Create("NoThanksText");
    Step();
  }

  /// A flat box standing on the lot at `cell`, on `layer`, facing the camera.
  GameObject* MakeBox(const std::string& name, int layer, Vector2 cell) {
    GameObject* box = GameObject::Create(name);
    box->SetLayer(layer);
    box->transform().SetPosition({cell.x + 0.5f, 0.5f, cell.y + 0.5f});
    box->AddComponent<BoxCollider>()->size = {0.8f, 1.0f, 0.8f};
    return box;
  }

  Vector2 At(Vector2 cell) const { return ScreenOf(Vector3(cell.x + 0.5f, 0.5f, cell.y + 0.5f)); }

  void Tap(Vector2 at) {
    Press(at);
    Release(at);
  }

  /// How often the level sequence moved on to the next level.
  int NextLevels() { return log().Count("NextLevelButton"); }
};

TEST_F(ReleaseTest, TheDeclineTapLeavesTheWinScreenOnceEvenWithInputOff) {
  ShowWinScreen();
  UITouchHandler::Enabled = false;
  const int turns = GameController::TurnsAfterRewardVideo;
  Tap(EmptyGround(2, 2));
  EXPECT_EQ(NextLevels(), 1);
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_EQ(GameController::TurnsAfterRewardVideo, turns + 1);
  EXPECT_TRUE(handler()->dragObj) << "the rest of the release still runs";

  // The panel fades out for 0.5 s with its decline text still showing.
  WaitOutSwipeBlock();
  Tap(EmptyGround(2, 2));
  handler()->NextB();
  EXPECT_EQ(NextLevels(), 1) << "the win is left once";
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_EQ(log().Count("FB close_win"), 0);

  // The next level is laid out unwon; its own win can be left again.
  GameController::WinStage = false;
  Step();
  ShowWinScreen();
  WaitOutSwipeBlock();
  Tap(EmptyGround(2, 2));
  EXPECT_EQ(NextLevels(), 2);
}

TEST_F(ReleaseTest, WithoutTheDeclineTextOrAWinATapLeavesNothing) {
  GameController::WinStage = true;
  Step();
  Tap(EmptyGround(2, 2));
  EXPECT_EQ(NextLevels(), 0) << "the decline text is not showing yet";

  GameController::WinStage = false;
  GameObject::Create("NoThanksText");
  Step();
  Tap(EmptyGround(2, 2));
  handler()->NextB();
  EXPECT_EQ(NextLevels(), 0) << "no win to leave";
}

TEST_F(ReleaseTest, TheNextButtonLeavesTheWinOnceAndReportsIt) {
  ShowWinScreen();
  handler()->NextB();
  handler()->NextB();
  EXPECT_EQ(NextLevels(), 1);
  EXPECT_EQ(log().Count("FB close_win"), 1);
  int closes = 0;
  for (const auto& e : Analytics::SentEvents()) closes += e.name == "close_win" ? 1 : 0;
  EXPECT_EQ(closes, 1);
  Tap(EmptyGround(2, 2));
  EXPECT_EQ(NextLevels(), 1) << "a decline tap after the button does not leave again";
}

TEST_F(ReleaseTest, AReleaseOnAWorldSpaceButtonOnlySubmitsIt) {
  struct Case {
    const char* name;
    const char* tag;
    bool submits;
  };
  const Case cases[] = {{"tagged button", UITouchHandler::kWorldSpaceButtonTag, true},
                        {"untagged collider on the button layer", "Untagged", false}};
  for (const Case& c : cases) {
    ShowWinScreen();
    GameObject* button = MakeBox("GetX3", UITouchHandler::kWorldSpaceButtonsLayer, {4, 6});
    button->SetTag(c.tag);
    int clicks = 0;
    button->AddComponent<ui::Button>()->onClick.AddListener(button, [&clicks] { ++clicks; });
    GameObject* prop = MakeBox("Prop", UITouchHandler::kPropsLayer, {4, 3});
    (void)prop;
    const int before = NextLevels();
    Tap(At({4, 6}));
    EXPECT_EQ(clicks, c.submits ? 1 : 0) << c.name;
    EXPECT_EQ(NextLevels() - before, c.submits ? 0 : 1) << c.name;
    EXPECT_EQ(handler()->dragObj, !c.submits) << c.name << ": the release ends at the button";
    Object::Destroy(button);
    Object::Destroy(prop);
    GameController::WinStage = false;
    Step();
    WaitOutSwipeBlock();
  }
}

TEST_F(ReleaseTest, Next3XSubmitsTheGivenButton) {
  GameObject* button = GameObject::Create("GetX3");
  int clicks = 0;
  button->AddComponent<ui::Button>()->onClick.AddListener(button, [&clicks] { ++clicks; });
  handler()->Next3X(button);
  EXPECT_EQ(clicks, 1);
  handler()->Next3X(nullptr);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Next3X without the button"), 1);
}

TEST_F(ReleaseTest, TheLoseScreenRestartsOnceByTapOrButton) {
  struct Case {
    const char* name;
    bool byButton;
  };
  for (const Case& c : {Case{"decline tap", false}, Case{"lose button", true}}) {
    GameController::LoseStage = true;
    GameObject* decline = GameObject::Create("NoThanksTextLose");
    Step();
    log().Clear();
    if (c.byButton) {
      handler()->LoseRestart();
      handler()->LoseRestart();
    } else {
      Tap(EmptyGround(2, 2));
      WaitOutSwipeBlock();
      Tap(EmptyGround(2, 2));
    }
    EXPECT_EQ(log().Count("LoseStage"), 1) << c.name;
    EXPECT_FALSE(GameController::LoseStage) << c.name << ": the level is played again";
    Object::Destroy(decline);
    Step(70);  // the restart's bounce-in
    WaitOutSwipeBlock();
  }
}

TEST_F(ReleaseTest, AReleaseTapsThePropUnderTheFingerAndStillBlocksSwipes) {
  GameObject* prop = MakeBox("Campfire", UITouchHandler::kPropsLayer, {2, 7});
  auto* counter = prop->AddComponent<TouchTestProp>();
  MakeBox("GoalPreview", UITouchHandler::kPropsLayer, {6, 7});

  Tap(At({2, 7}));
  EXPECT_EQ(counter->taps, 1);
  EXPECT_TRUE(handler()->dragObj);

  WaitOutSwipeBlock();
  Tap(At({6, 7}));
  EXPECT_EQ(counter->taps, 1) << "a collider without a prop taps nothing";
  EXPECT_TRUE(handler()->dragObj) << "and the swipe block still starts";

  // On the win screen the decline tap goes on with the rest of the release
  // (by then the camera has left for the start view, so the ray finds no prop).
  WaitOutSwipeBlock();
  ShowWinScreen();
  handler()->dragObj = false;
  Tap(At({2, 7}));
  EXPECT_EQ(NextLevels(), 1);
  EXPECT_TRUE(handler()->dragObj);
}

}  // namespace
}  // namespace touch_test
