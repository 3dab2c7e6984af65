// Fixture for the gameplay tests: scene building and state reset.
#include "tests/game/gameplay/gameplay_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/tween/tween.h"
#include "game/core/ui/ui_animator.h"
#include "game/core/ui/ui_canvas.h"
#include "game/core/ui/ui_image.h"
#include "game/core/ui/ui_rect.h"
#include "game/core/ui/ui_text.h"
#include "game/frontend/map/add_levels.h"
#include "game/frontend/map/level_selection.h"
#include "game/frontend/map/select_level_controller.h"
#include "game/frontend/store/store_controller.h"
#include "game/frontend/store/store_database.h"
#include "game/gameplay/camera/camera_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/environment/environment_win_panel.h"
#include "game/gameplay/environment/skin_level.h"
#include "game/gameplay/level/game_configurations.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/tutorial_database.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/game_ui_controller.h"
#include "game/gameplay/ui/ui_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "game/monetisation/analytics/analytics.h"

using namespace engine;

namespace gameplay_test {
namespace {

GameObject* Make(const std::string& name) { return GameObject::Create(name); }

template <class C>
C* MakeWith(const std::string& name) {
  return Make(name)->AddComponent<C>();
}

void ResetSharedState() {
  GameSettingsPrefs::Reload();
  GameController::StartStage = GameController::WinStage = GameController::LoseStage = false;
  GameController::TurnsAfterRewardVideo = 0;
  LevelController::isReplaying = false;
  LevelController::InitLevelWithLogo(nullptr);  // no level laid out
  LevelController::SetCarColorPack(nullptr);
  UITouchHandler::Enabled = UITouchHandler::CanReplay = UITouchHandler::CarMove = UITouchHandler::FinishLastCar = false;
  UITouchHandler::ActiveBonus = UITouchHandler::select_bonus = 0;
  UITouchHandler::bonus1_n = UITouchHandler::bonus2_n = UITouchHandler::bonus3_n = 0;
  LevelObjectsSpawner::movables.clear();
  LevelObjectsSpawner::FinishCount = LevelObjectsSpawner::FinishCountRestart = 0;
  LevelObjectsSpawner::CarsFinish.clear();
  TutorialController::Active = false;
  TutorialController::CurrentStepId = -1;
  StoreController::savedData = {};
  Analytics::ClearSentEvents();
}

}  // namespace

void GameplayTest::SetUp() {
  EngineTest::SetUp();
  assets_ = std::make_unique<testing_support::TempDir>();
  for (const char* dir : {"levels", "config"})
    std::filesystem::copy(std::filesystem::path(CARPARK_ASSET_DIR) / dir, assets_->path() / dir,
                          std::filesystem::copy_options::recursive);
  AssetDatabase::SetRoot(assets_->path());
  WriteAsset("test/env_skin", R"({"name": "EnvSkin", "components": [
    {"type": "EnvironmentController"}, {"type": "EnvironmentWinPanel"}, {"type": "Skin_level"}]})");
  ResetSharedState();
}

void GameplayTest::TearDown() {
  LevelController::InitLevelWithLogo(nullptr);
  EngineTest::TearDown();
  AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
  assets_.reset();
}

void GameplayTest::WriteAsset(const std::string& name, const std::string& json) {
  auto path = assets_->path() / (name + ".json");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << json;
}

Asset* GameplayTest::MakeAnyAsset(const std::string& json) {
  LoadContext ctx;
  ctx.file = "test";
  ctx.object = "test";
  Asset* asset = AssetDatabase::CreateInline(nlohmann::json::parse(json), ctx);
  EXPECT_EQ(ctx.errors, 0) << json;
  return asset;
}

LevelDatabase* GameplayTest::MakeDatabase(int count) {
  nlohmann::json doc = {{"type", "LevelDatabase"},
                        {"obstacles", {"levels/obstacles/barrier_1x1"}},
                        {"movableObjects", {"levels/cars/car_1x2", "levels/cars/car_1x3"}}};
  doc["levels"] = nlohmann::json::array();
  for (int i = 0; i < count; ++i) doc["levels"].push_back("levels/level_" + std::to_string(i % 4));
  return MakeAsset<LevelDatabase>(doc.dump());
}

void GameplayTest::BuildScene(LevelDatabase* db) {
  database = db ? db : AssetDatabase::Load<LevelDatabase>("levels/level_database");

  GameObject* runner = Make("Tween");
  runner->AddComponent<Tween>()->Init(300, 300, 300, false);

  for (const char* name : {"SafeAreaPanelGame", "SettingsPanelGame", "SafeAreaPanelDown", "CarslCanvasBackground",
                           "TextReward", "ImageMoneyRandom", "Bonus1ButtonRandom", "Bonus2ButtonRandom",
                           "Bonus3ButtonRandom", "fon_lock_bonus1", "fon_lock_bonus2", "fon_lock_bonus3", "Camera Map",
                           "Buy_com.tallowby.glimmerhound.bundle1", "Buy_com.tallowby.glimmerhound.bundle2",
                           "Buy_com.tallowby.glimmerhound.noads", "Buy_com.tallowby.glimmerhound.noads_sale"})
    Make(name);
  for (const char* name : {"LevelSwipe", "Bonus1Text", "Bonus2Text", "Bonus3Text", "MoneyRandom", "PerfectText"})
    MakeWith<UiText>(name);
  for (const char* name : {"LevelSwipeStar1", "LevelSwipeStar2", "LevelSwipeStar3", "StarWin1", "StarWin2", "StarWin3",
                           "player_finish"})
    MakeWith<UiImage>(name);
  for (const char* name : {"PanelWin", "PanelLose", "PanelAds", "PanelRate", "PanelTutorialBonus", "PanelTutorialBonus2",
                           "PanelTutorialBonus3"})
    MakeWith<UiAnimator>(name)->SetEnabled(false);
  MakeWith<UiRect>("ContentCameraScroll");
  Make("CarsPanel");

  GameObject* ui = Make("UI");
  auto* screen = ui->AddComponent<GameUIController>();
  screen->levelText = MakeWith<UiText>("LevelText");
  ui->AddComponent<UIController>()->gameUI = screen;
  MakeWith<CameraController>("Main Camera");

  GameObject* tutorial = Make("Tutorial");
  auto* tutor = tutorial->AddComponent<TutorialController>();
  tutor->database = AssetDatabase::Load<TutorialDatabase>("levels/tutorial_database");
  tutor->tutorialCanvas = MakeWith<UiCanvas>("TutorialCanvas");

  GameObject* zone = Make("EnvironmentZone");
  auto* env = zone->AddComponent<EnvironmentController>();
  zone->AddComponent<EnvironmentWinPanel>();
  zone->AddComponent<Skin_level>();
  for (const char* road : {"topRoad", "rightRoad", "bottomRoad"}) {
    GameObject* r = Make(road);
    r->transform().SetParent(&zone->transform());
  }
  env->topRoad = Find("topRoad");
  env->rightRoad = Find("rightRoad");
  env->bottomRoad = Find("bottomRoad");
  auto endPoint = [&](const char* name, Vector3 at) {
    GameObject* p = Make(name);
    p->transform().SetPosition(at);
    p->transform().SetParent(&zone->transform());
    return Ref<GameObject>(p);
  };
  env->leftOutRoadEndPoint = endPoint("LeftEnd", {-30, 0, 0});
  env->bottomRoadEndPoint = endPoint("BottomEnd", {0, 0, 0});
  env->rightRoadEndPoint = endPoint("RightEnd", {30, 0, 5});
  env->topRoadEndPoint = endPoint("TopEnd", {0, 0, 40});

  auto* store = MakeWith<StoreController>("Store");
  store->storeDatabase = MakeAsset<StoreDatabase>(R"({"type": "StoreDatabase", "products": [
    {"type": "CharacterSkinProduct", "name": "CarsRed", "id": 0, "carColors": {"bodyColors": [[1, 0, 0, 1]]}},
    {"type": "CharacterSkinProduct", "name": "CarsBlue", "id": 1, "carColors": {"bodyColors": [[0, 0, 1, 1]]}},
    {"type": "EnvironmentSkinProduct", "name": "Park", "id": 10, "skinPrefab": {"template": "test/env_skin"}}]})");
  StoreController::savedData.selectedCharacterSkinId = 0;
  StoreController::savedData.selectedEnvironmentSkinId = 10;

  MakeWith<AddLevels>("levelsMap");
  MakeWith<SelectLevelController>("LevelsCanvas");
  MakeWith<UITouchHandler>("TouchHandler");
  MakeWith<LevelObjectsSpawner>("Spawner");
  MakeWith<LevelController>("LevelController");

  GameObject* controller = Make("GameController");
  controller->SetActive(false);
  game = controller->AddComponent<GameController>();
  game->levelDatabase = database;
  game->gameConfigurations = AssetDatabase::Load<GameConfigurations>("config/game_configurations");
  controller->SetActive(true);
}

GameObject* GameplayTest::AddMapNode(int number, int worldTexts, bool unlocked) {
  GameObject* node = Make(std::to_string(number));
  node->AddComponent<LevelSelection>()->unlocked = unlocked;
  node->AddComponent<UiAnimator>()->SetEnabled(false);
  for (int i = 0; i < worldTexts; ++i) {
    GameObject* label = Make("Lock" + std::to_string(i));
    label->AddComponent<UiText>()->worldSpace = true;
    label->transform().SetParent(&node->transform());
  }
  return node;
}

std::string GameplayTest::Text(const std::string& name) {
  GameObject* o = Find(name);
  UiText* t = o ? o->GetComponent<UiText>() : nullptr;
  return t ? t->text : "<missing>";
}

std::string GameplayTest::Sprite(const std::string& name) {
  GameObject* o = Find(name);
  UiImage* i = o ? o->GetComponent<UiImage>() : nullptr;
  return i ? i->sprite : "<missing>";
}

UiAnimator* GameplayTest::Animator(const std::string& name) {
  GameObject* o = Find(name);
  return o ? o->GetComponent<UiAnimator>() : nullptr;
}

float GameplayTest::ScaleOf(const std::string& name) {
  GameObject* o = Find(name);
  return o ? o->transform().localScale().x : -1.0f;
}

std::vector<std::string> GameplayTest::EventNames() {
  std::vector<std::string> names;
  for (const auto& e : Analytics::SentEvents()) names.push_back(e.name);
  return names;
}

}  // namespace gameplay_test
