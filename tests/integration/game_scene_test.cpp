// The game scene as the executable runs it, headless: it loads and plays its
// first seconds without an error line, holds every object the game code looks
// up by name (with the component it looks for), lays the level's cars out in
// view, takes a swipe through its touch surface, and its panels pop in and
// close again with their animation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/localisation/localisation.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/ui/scene_ui.h"
#include "game/frontend/map/add_levels.h"
#include "game/frontend/store/store_controller.h"
#include "game/gameplay/camera/camera_controller.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/game_ui_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "tests/integration/level_player.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class GameSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelPlayer::ResetSharedState();
    LevelPlayer::InstallModules(engine());  // no graphics: cameras still cull and project
  }

  void TearDown() override {
    LevelController::InitLevelWithLogo(nullptr);
    EngineTest::TearDown();
  }

  /// Starts the game as the executable does: the start-up object, then the scene.
  void Launch(int levelId = 0) { ASSERT_TRUE(player.Launch(levelId)) << player.Problem(); }

  LevelPlayer player{[this](int frames) { Step(frames); }};

  static Vector3 ScreenPoint(const MovableController* car) {
    return LevelPlayer::ScreenPoint(car->transform().position());
  }
  static bool OnScreen(const Vector3& p) { return LevelPlayer::OnScreen(p); }

  int Errors() { return log().CountContaining(LogLevel::Error, ""); }
};

TEST_F(GameSceneTest, LoadsAndPlaysItsFirstSecondsWithoutAnError) {
  Launch();
  EXPECT_EQ(Errors(), 0);
  Step(4 * 60);  // the opening zoom, the start panel and the pops all run in these seconds
  EXPECT_EQ(Errors(), 0);
  for (const auto& line : log().Lines())
    if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

template <class C>
bool Has(GameObject* o) {
  return o->GetComponent<C>() != nullptr;
}
bool Any(GameObject*) { return true; }
bool PopsIn(GameObject* o) {
  auto* animator = o->GetComponent<Animator>();
  return animator && animator->HasState(0, Animator::StringToHash("NoMoney"));
}

TEST_F(GameSceneTest, HoldsEveryObjectTheCodeFindsByName) {
  Launch();
  using Check = std::function<bool(GameObject*)>;
  struct Named {
    std::string name;
    Check check;
  };
  std::vector<Named> named = {
      {"Main Camera", Has<CameraController>},
      {"UI", Has<GameUIController>},
      {"TouchHandler", Has<UITouchHandler>},
      {"EnvironmentZone", Has<EnvironmentController>},
      {"LevelText", Has<ui::Text>},
      {"LevelSwipe", Has<ui::Text>},
      {"PerfectText", Has<ui::Text>},
      {"MoneyRandom", Has<ui::Text>},
      {"CoinsTextGame", Has<ui::Text>},
      {"player_finish", Has<ui::Image>},
      {"ContentCameraScroll", Has<ui::RectTransform>},
      {"LevelsCanvas", Has<ui::Canvas>},
      {"levelsMap", Has<AddLevels>},
      {"CarsPanel", Any},
      {"CarslCanvasBackground", Has<ui::RectTransform>},
      {"SafeAreaPanelGame", Any},
      {"SettingsPanelGame", Any},
      {"SafeAreaPanelDown", Any},
      {"TextReward", Any},
      {"ImageMoneyRandom", Any},
      {"PanelCoinGame", Any},
      {"Camera Map", Any},
  };
  for (const char* panel : {"PanelWin", "PanelLose", "PanelAds", "PanelRate", "PanelTutorialBonus",
                            "PanelTutorialBonus2", "PanelTutorialBonus3", "PanelBuyBonus", "PanelBuyBonus2",
                            "PanelBuyBonus3", "PanelSwipe"})
    named.push_back({panel, PopsIn});
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    named.push_back({"LevelSwipeStar" + n, Has<ui::Image>});
    named.push_back({"StarWin" + n, Has<ui::Image>});
    named.push_back({"Bonus" + n + "Text", Has<ui::Text>});
    named.push_back({"Bonus" + n + "ButtonRandom", Any});
    named.push_back({"fon_lock_bonus" + n, Any});
    named.push_back({"fon_buy_bonus" + n, Any});
    named.push_back({"Pan" + n, Has<ui::RectTransform>});
    named.push_back({"Car" + n + "F", Any});
    named.push_back({"Car" + n + "F_text", Has<ui::Text>});
  }
  for (int k = 1; k <= 4; ++k) named.push_back({"End" + std::to_string(k), Any});
  for (const char* product : {"bundle1", "bundle2", "noads", "noads_sale"})
    named.push_back({std::string("Buy_com.tallowby.glimmerhound.") + product, Any});

  for (const Named& n : named) {
    GameObject* o = GameObject::Find(n.name);
    if (!o) {
      ADD_FAILURE() << "no active object \"" << n.name << "\"";
      continue;
    }
    EXPECT_TRUE(n.check(o)) << n.name << " lacks the component the code looks for";
  }

  // The swipe counter the touch handler writes is the label the level controller scores from.
  auto* touch = SceneUi::Find<UITouchHandler>("TouchHandler");
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->SwipeText.Get(), SceneUi::Find<ui::Text>("LevelSwipe"));
  // The goal counter is the label the level controller finds from a preview's slot.
  auto* slot = SceneUi::Find<ui::RectTransform>("Pan1");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->gameObject()->GetComponentInChildren<ui::Text>(true), SceneUi::Find<ui::Text>("Car1F_text"));
  EXPECT_EQ(GameObject::Find("Car1F")->GetComponent<ui::RectTransform>(), nullptr)
      << "the holder must not be a rect, or the counter is looked for below the car copy";
}

class GameSceneLayoutTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameSceneLayoutTest, LaysTheLevelsCarsOutInView) {
  Launch(GetParam());
  Step(3);
  const Level* level = LevelController::CurrentLevel();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), level->MovableObjectsCount());
  ASSERT_GT(LevelObjectsSpawner::MovablesCount(), 0);
  Step(2 * 60);  // the opening zoom and the bounce-in settle
  for (int i = 0; i < LevelObjectsSpawner::MovablesCount(); ++i) {
    const MovableController* car = LevelObjectsSpawner::GetCar(i);
    ASSERT_NE(car, nullptr);
    const Vector3 p = ScreenPoint(car);
    EXPECT_TRUE(OnScreen(p)) << "car " << i << " at screen " << p.x << ", " << p.y << ", " << p.z;
  }
  EXPECT_EQ(Errors(), 0);
}

// The first level (4 x 6) and one of the largest (8 x 12).
INSTANTIATE_TEST_SUITE_P(Levels, GameSceneLayoutTest, ::testing::Values(0, 155));

TEST_F(GameSceneTest, ASwipeOnACarReachesTheTouchHandlerThroughTheScreen) {
  Launch();
  Step(3 * 60);
  ASSERT_TRUE(UITouchHandler::Enabled);
  auto* counter = SceneUi::Find<ui::Text>("LevelSwipe");
  ASSERT_NE(counter, nullptr);
  const std::string before = counter->text();
  ASSERT_EQ(before.rfind("0/", 0), 0u) << before;

  const MovableController* car = LevelObjectsSpawner::GetCar(0);
  ASSERT_NE(car, nullptr);
  const Vector3 from = ScreenPoint(car);
  ASSERT_TRUE(OnScreen(from));
  // Upwards on the screen: the first level's tutorial asks for that swipe.
  ScriptedPointer pointer;
  pointer.Swipe({from.x, from.y}, {from.x, from.y + 120.0f}, 6);
  Step(10);
  EXPECT_EQ(counter->text().rfind("1/", 0), 0u) << counter->text();
}

TEST_F(GameSceneTest, PanelsPopInAndCloseAgain) {
  Launch();
  Step(2);
  for (const char* name : {"PanelWin", "PanelLose", "PanelTutorialBonus"}) {
    SCOPED_TRACE(name);
    GameObject* panel = GameObject::Find(name);
    ASSERT_NE(panel, nullptr);
    auto* group = panel->GetComponent<ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Closed panels have no size on the screen, so they catch no taps.
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    SceneUi::PopIn(panel->GetComponent<Animator>());
    Step(30);
    EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);

    SceneUi::Close(panel->GetComponent<Animator>());
    Step(30);
    EXPECT_NEAR(panel->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-4f);
  }
}

}  // namespace
