// Fixture for the gameplay tests: scene building and state reset.
#include "tests/game/gameplay/gameplay_fixture.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/animator/animator.h"
#include "engine/core/field_codec.h"
#include "engine/localisation/localisation.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/tween/tween.h"
#include "game/core/ui/scene_ui.h"
#include "game/frontend/map/add_levels.h"
#include "game/frontend/map/level_selection.h"
#include "game/frontend/map/select_level_controller.h"
#include "game/frontend/store/store_controller.h"
#include "game/frontend/store/store_database.h"
#include "game/gameplay/camera/camera_controller.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/environment/environment_lose_panel.h"
#include "game/gameplay/environment/environment_start_panel.h"
#include "game/gameplay/environment/environment_win_panel.h"
#include "game/gameplay/environment/skin_level.h"
#include "game/gameplay/level/game_configurations.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/tutorial_database.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/game_ui_controller.h"
#include "game/gameplay/ui/ui_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "game/monetisation/analytics/analytics.h"
#include "tests/game/gameplay/play_recorder.h"

using namespace engine;

namespace gameplay_test {
namespace {

// Builds the world the gameplay tests run in and gives them ways to arrange and read it. SetUp
// fills a private asset folder, points the asset database at it, resets the game's static state
// and installs the engine modules; BuildScene then creates the objects the level flow looks up and
// activates the game controller last. The small helpers here create objects, while the test-facing
// ones look them up by name and return marker values when a lookup fails. TearDown undoes the
// setup in an order that keeps the asset root off the folder being dropped.
GameObject* Make(const std::string& name) { return GameObject::Create(name); }

template <class C>
C* MakeWith(const std::string& name) {
  return Make(name)->AddComponent<C>();
}

/// An element of a canvas: a rect under `parent`.
GameObject* MakeUi(const std::string& name, GameObject* parent) {
  GameObject* o = Make(name);
  o->transform().SetParent(&parent->transform(), false);
  o->AddComponent<ui::RectTransform>()->SetSizeDelta({160.0f, 48.0f});
  return o;
}

/// A panel of the game scene: a faded group whose animator, off until the
/// panel pops in, plays the pop-in clip forwards and backwards.
void MakePanel(const std::string& name, GameObject* canvas, AnimatorController* controller) {
  GameObject* panel = MakeUi(name, canvas);
  panel->AddComponent<ui::CanvasGroup>()->SetAlpha(0.0f);
  // The recorder shares the animator's object because Plays reads the count from the object the
  // test names, so each panel keeps its own tally.
  panel->AddComponent<PlayRecorder>();
  auto* animator = panel->AddComponent<Animator>();
  animator->SetController(controller);
  animator->SetEnabled(false);
}

/// Sprite resources the level flow names, each a small picture of its own colour.
void WriteSprites(const std::filesystem::path& root) {
  const std::pair<const char*, Color> sprites[] = {
      {"star_on", Color(1.0f, 0.85f, 0.1f, 1.0f)}, {"star_off", Color(0.4f, 0.4f, 0.4f, 1.0f)},
      {"pl1", Color(0.2f, 0.8f, 0.2f, 1.0f)},      {"pl2", Color(0.2f, 0.5f, 0.9f, 1.0f)},
      {"pl3", Color(0.9f, 0.3f, 0.3f, 1.0f)},      {"previous", Color(0.5f, 0.2f, 0.6f, 1.0f)}};
  std::filesystem::create_directories(root / "sprites");
  for (const auto& [name, colour] : sprites) {
    engine::Image picture(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, colour);
    // A failed write is reported with the sprite's name but does not stop the loop, so the
    // remaining pictures are still written.
    EXPECT_TRUE(picture.WritePng(root / "sprites" / (std::string(name) + ".png"), true)) << name;
  }
}

// These are static members, so they outlive each test's engine and would carry one test's values
// into the next. A new static that the level flow changes needs a line here too.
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
  // Drops the entries for cars of an earlier test, whose scene is gone by now.
  LevelObjectsSpawner::movables.clear();
  LevelObjectsSpawner::FinishCount = LevelObjectsSpawner::FinishCountRestart = 0;
  LevelObjectsSpawner::CarsFinish.clear();
  TutorialController::Active = false;
  TutorialController::CurrentStepId = -1;
  // Replaces the whole saved record with a default one; BuildScene later picks the two selected
  // skin ids, so tests must set their own selection after it.
  StoreController::savedData = {};
  // Makes EventNames list only what was sent since this set-up.
  Analytics::ClearSentEvents();
}

}  // namespace

void GameplayTest::SetUp() {
  // The base goes first because the module installs at the end need its engine.
  EngineTest::SetUp();
  assets_ = std::make_unique<testing_support::TempDir>();
  // The recursive option matters: the car and obstacle records sit in subfolders such as
  // levels/cars, which a plain copy would leave out. Other shipped folders stay out until a test
  // calls CopyShipped.
  for (const char* dir : {"levels", "config", "locales"})
    std::filesystem::copy(std::filesystem::path(CARPARK_ASSET_DIR) / dir, assets_->path() / dir,
                          std::filesystem::copy_options::recursive);
  // The root moves to the copy before a test can load anything, so files written later with
  // WriteAsset are found beside the shipped ones.
  AssetDatabase::SetRoot(assets_->path());
  WriteSprites(assets_->path());
  // The pop-in fades a panel in; the clip starts with the event PlayRecorder counts.
  WriteAsset("test/ui/pop_in", R"({"type": "AnimationClip", "length": 0.25,
    "curves": [{"property": "CanvasGroup.alpha", "keys": [[0, 0], [0.25, 1]]}],
    "events": [{"time": 0, "function": "PlayStarted"}]})");
  // The default state has no clip, so switching the animator on without entering "NoMoney" fires
  // no PlayStarted event and the play count stays at 0.
  WriteAsset("test/ui/panel", R"({"type": "AnimatorController", "defaultState": "Closed",
    "states": [{"name": "Closed"}, {"name": "NoMoney", "clip": "test/ui/pop_in"}]})");
  // Has no curves: it changes nothing on the node and exists to fire its event at time 0.
  WriteAsset("test/ui/lock_level", R"({"type": "AnimationClip", "length": 0.5,
    "events": [{"time": 0, "function": "PlayStarted"}]})");
  WriteAsset("test/ui/map_node", R"({"type": "AnimatorController", "defaultState": "Locked",
    "states": [{"name": "Locked"}, {"name": "Lock Level", "clip": "test/ui/lock_level"}]})");
  // The template behind the "Park" product in BuildScene's store, with the same five components as
  // the scene's EnvironmentZone.
  WriteAsset("test/env_skin", R"({"name": "EnvSkin", "components": [
    {"type": "EnvironmentController"}, {"type": "EnvironmentWinPanel"},
    {"type": "EnvironmentLosePanel"}, {"type": "EnvironmentStartPanel"}, {"type": "Skin_level"}]})");
  ResetSharedState();
  InstallUI(engine());
  InstallAnimator(engine());
  InstallLocalisation(engine());
}

void GameplayTest::TearDown() {
  // Goes back to no level while the engine still stands, before the private assets are let go.
  LevelController::InitLevelWithLogo(nullptr);
  EngineTest::TearDown();
  // The root returns to the shipped folder before the private one is released, so the database is
  // not left pointing at a folder that is gone.
  AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
  assets_.reset();
}

// Slashes in the name become folders: "test/ui/panel" ends up as test/ui/panel.json, with the
// folders made on demand. An existing file is overwritten, which lets a test replace its copy of a
// shipped asset.
void GameplayTest::WriteAsset(const std::string& name, const std::string& json) {
  auto path = assets_->path() / (name + ".json");
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, so it is flushed and closed when this statement ends and the asset
  // can be loaded right after.
  std::ofstream(path) << json;
}

// Malformed JSON throws from the parse. A load error only records a failure and the result is
// still returned, so MakeAsset callers may get null, as they do when the asset is not of the class
// they asked for.
Asset* GameplayTest::MakeAnyAsset(const std::string& json) {
  LoadContext ctx;
  ctx.file = "test";
  ctx.object = "test";
  Asset* asset = AssetDatabase::CreateInline(nlohmann::json::parse(json), ctx);
  EXPECT_EQ(ctx.errors, 0) << json;
  return asset;
}

LevelDatabase* GameplayTest::MakeDatabase(int count) {
  // The nested braces become an object because each entry is a pair led by a string key. The two
  // car names stay an array, since they are plain strings and not pairs.
  nlohmann::json doc = {{"type", "LevelDatabase"},
                        {"obstacles", {"levels/obstacles/barrier_1x1"}},
                        {"movableObjects", {"levels/cars/car_1x2", "levels/cars/car_1x3"}}};
  // Set explicitly so that a count of 0 gives an empty "levels" array instead of a missing key.
  doc["levels"] = nlohmann::json::array();
  // A count of 6 lists level_0, level_1, level_2, level_3, level_0, level_1.
  for (int i = 0; i < count; ++i) doc["levels"].push_back("levels/level_" + std::to_string(i % 4));
  return MakeAsset<LevelDatabase>(doc.dump());
}

void GameplayTest::CopyShipped(const std::string& folder) {
  // Reads from the shipped folder and not the current asset root, which holds only what was copied
  // or written so far.
  const std::filesystem::path shipped = std::filesystem::path(CARPARK_ASSET_DIR) / folder;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // Turns the file path back into an asset name: a/b.json under templates/cars becomes "a/b",
    // and WriteAsset puts the extension back. generic_string keeps forward slashes on every
    // platform.
    const std::filesystem::path name = std::filesystem::relative(entry.path(), shipped).replace_extension();
    WriteAsset(folder + "/" + name.generic_string(), text.str());
  }
}

const Level* GameplayTest::UseLevel(const std::string& name) {
  const Level* level = AssetDatabase::Load<Level>(name);
  // TearDown clears this again, so a test need not.
  LevelController::InitLevelWithLogo(level);
  return level;
}

// The record must name a movable object, as it is dereferenced without a check.
MovableController* GameplayTest::PlaceCar(const MovableObjectData& record) {
  GameObject* copy = Object::Instantiate(record.movableObject->MovablePrefab());
  auto* car = copy->GetComponent<MovableController>();
  car->Init(record);
  // Listed only after Init, so code that walks the live list does not meet a car without its
  // record.
  LevelObjectsSpawner::movables.push_back(car);
  return car;
}

void GameplayTest::BuildScene(LevelDatabase* db) {
  // Without a database given, the one from the private folder is used, so a test's edits to that
  // file count if made before this call.
  database = db ? db : AssetDatabase::Load<LevelDatabase>("levels/level_database");

  // Fixtures built on this one may have installed their own rendering already.
  if (!engine().GetSystem<RenderSystem>()) {
    RenderOptions render;
    render.mode = renderMode;
    InstallRendering(engine(), render);
  }

  GameObject* runner = Make("Tween");
  runner->AddComponent<Tween>()->Init(300, 300, 300, false);

  Make("Camera Map");
  GameObject* canvas = Make("GameCanvas");
  canvas->AddComponent<ui::Canvas>();
  // These get a rect and nothing else, so Text or Sprite on one of them gives "<missing>".
  for (const char* name : {"SafeAreaPanelGame", "SettingsPanelGame", "SafeAreaPanelDown", "CarslCanvasBackground",
                           "TextReward", "ImageMoneyRandom", "Bonus1ButtonRandom", "Bonus2ButtonRandom",
                           "Bonus3ButtonRandom", "fon_lock_bonus1", "fon_lock_bonus2", "fon_lock_bonus3",
                           "Buy_com.tallowby.glimmerhound.bundle1", "Buy_com.tallowby.glimmerhound.bundle2",
                           "Buy_com.tallowby.glimmerhound.noads", "Buy_com.tallowby.glimmerhound.noads_sale",
                           "ContentCameraScroll", "CarsPanel"})
    MakeUi(name, canvas);
  for (const char* name : {"LevelSwipe", "Bonus1Text", "Bonus2Text", "Bonus3Text", "MoneyRandom", "PerfectText"})
    MakeUi(name, canvas)->AddComponent<ui::Text>();
  for (const char* name : {"LevelSwipeStar1", "LevelSwipeStar2", "LevelSwipeStar3", "StarWin1", "StarWin2", "StarWin3",
                           "player_finish"})
    MakeUi(name, canvas)->AddComponent<ui::Image>();
  // One controller asset serves all the panels; the animator that plays it and the recorder that
  // counts belong to each panel.
  auto* panelAnimation = AssetDatabase::Load<AnimatorController>("test/ui/panel");
  for (const char* name : {"PanelWin", "PanelLose", "PanelAds", "PanelRate", "PanelTutorialBonus", "PanelTutorialBonus2",
                           "PanelTutorialBonus3"})
    MakePanel(name, canvas, panelAnimation);

  GameObject* inGameScreen = Make("UI");
  auto* screen = inGameScreen->AddComponent<GameUIController>();
  screen->levelText = MakeUi("LevelText", canvas)->AddComponent<ui::Text>();
  inGameScreen->AddComponent<UIController>()->gameUI = screen;
  MakeWith<CameraController>("Main Camera");

  GameObject* tutorial = Make("Tutorial");
  auto* tutor = tutorial->AddComponent<TutorialController>();
  tutor->database = AssetDatabase::Load<TutorialDatabase>("levels/tutorial_database");
  tutor->tutorialCanvas = MakeWith<ui::Canvas>("TutorialCanvas");

  GameObject* zone = Make("EnvironmentZone");
  auto* env = zone->AddComponent<EnvironmentController>();
  zone->AddComponent<EnvironmentWinPanel>();
  zone->AddComponent<EnvironmentLosePanel>();
  zone->AddComponent<EnvironmentStartPanel>();
  zone->AddComponent<Skin_level>();
  for (const char* road : {"topRoad", "rightRoad", "bottomRoad"}) {
    GameObject* r = Make(road);
    r->transform().SetParent(&zone->transform());
  }
  // The loop above keeps no pointers, so the roads are fetched back by name and must exist by this
  // point.
  env->topRoad = Find("topRoad");
  env->rightRoad = Find("rightRoad");
  env->bottomRoad = Find("bottomRoad");
  // Makes a marker under the zone. The four positions all differ, so a test can tell from a
  // position which road end was used.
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
  // Ids tie this list to the selection below: 0 picks the red car colours and 10 the "Park"
  // environment, whose template SetUp wrote. Changing an id here means changing it there.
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
  // Kept inactive while the component is added and its assets are assigned, so its start-up cannot
  // run with the database or configurations unset. Activation stays last because the level flow
  // finds the rest of the scene by name.
  controller->SetActive(false);
  game = controller->AddComponent<GameController>();
  game->levelDatabase = database;
  game->gameConfigurations = AssetDatabase::Load<GameConfigurations>("config/game_configurations");
  controller->SetActive(true);
}

GameObject* GameplayTest::AddMapNode(int number, int worldTexts, bool unlocked, int screenTexts) {
  GameObject* node = Make(std::to_string(number));
  node->AddComponent<LevelSelection>()->unlocked = unlocked;
  node->AddComponent<PlayRecorder>();
  // Inside this class the bare name Animator means the fixture's own method, so the type needs its
  // namespace.
  auto* animator = node->AddComponent<engine::Animator>();
  animator->SetController(AssetDatabase::Load<AnimatorController>("test/ui/map_node"));
  animator->SetEnabled(false);
  // Labels free in the world, beside the node's model.
  for (int i = 0; i < worldTexts; ++i) {
    // Label names repeat from node to node, so with several nodes a lookup of "Lock0" does not say
    // whose label it returns.
    GameObject* label = Make("Lock" + std::to_string(i));
    label->transform().SetParent(&node->transform());
    label->AddComponent<ui::Text>()->SetText(std::to_string(number));
  }
  // With no screen labels the node gets no canvas at all. Otherwise the hints hang under a canvas
  // of their own, which sets them apart from the world labels parented straight to the node.
  if (screenTexts > 0) {
    GameObject* overlay = Make("NodeOverlay");
    overlay->transform().SetParent(&node->transform());
    overlay->AddComponent<ui::Canvas>();
    for (int i = 0; i < screenTexts; ++i) MakeUi("Hint" + std::to_string(i), overlay)->AddComponent<ui::Text>();
  }
  return node;
}

std::string GameplayTest::Text(const std::string& name) {
  auto* label = SceneUi::Find<ui::Text>(name);
  // The marker keeps a failed lookup distinct from a label whose text is empty, and shows up
  // readably in a failed comparison.
  return label ? label->text() : "<missing>";
}

std::string GameplayTest::Sprite(const std::string& name) {
  auto* image = SceneUi::Find<ui::Image>(name);
  if (!image) return "<missing>";
  return image->sprite() ? image->sprite()->name() : "<none>";
}

void GameplayTest::SetText(const std::string& name, const std::string& text) {
  auto* label = SceneUi::Find<ui::Text>(name);
  // A failed ASSERT leaves only this helper; the calling test records the failure and carries on.
  ASSERT_NE(label, nullptr) << name;
  label->SetText(text);
}

void GameplayTest::SetSprite(const std::string& name, const std::string& sprite) {
  auto* image = SceneUi::Find<ui::Image>(name);
  ASSERT_NE(image, nullptr) << name;
  // The name must resolve to a sprite resource, such as "star_on" from WriteSprites.
  engine::Sprite* resource = SceneUi::SpriteResource(sprite);
  ASSERT_NE(resource, nullptr) << sprite;
  image->SetSprite(resource);
}

engine::Animator* GameplayTest::Animator(const std::string& name) { return SceneUi::Find<engine::Animator>(name); }

int GameplayTest::Plays(const std::string& name) { return Plays(Find(name)); }

int GameplayTest::Plays(const GameObject* object) {
  // A missing object and an object without a recorder both give -1, while 0 means the recorder is
  // there and has counted nothing.
  const auto* recorder = object ? object->GetComponent<PlayRecorder>() : nullptr;
  return recorder ? recorder->plays : -1;
}

float GameplayTest::ScaleOf(const std::string& name) {
  GameObject* o = Find(name);
  // Reads only the x axis, so it describes the whole scale only for objects scaled evenly. A
  // missing object gives -1.
  return o ? o->transform().localScale().x : -1.0f;
}

std::vector<std::string> GameplayTest::EventNames() {
  std::vector<std::string> names;
  // Repeated events stay in the list, so tests can check how often one was sent as well as the
  // order.
  for (const auto& e : Analytics::SentEvents()) names.push_back(e.name);
  return names;
}

}  // namespace gameplay_test
