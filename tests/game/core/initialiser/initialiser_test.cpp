// The start-up object: module order, once per process, the second start-up
// object, the missing-entry and wrong-kind lines of the template and
// data-asset modules, the tween and audio modules, bad start-up data, and
// the shipped start-up template and settings.
#include "game/core/initialiser/initialiser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/field_codec.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_controller_init_module.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/initialiser/i_initialized.h"
#include "game/core/initialiser/init_module.h"
#include "game/core/initialiser/prefab_init_module.h"
#include "game/core/initialiser/project_init_settings.h"
#include "game/core/initialiser/scriptable_object_init_module.h"
#include "game/core/initialiser/tween_init_module.h"
#include "game/core/scene_loader/scene_loader.h"
#include "game/core/scene_loader/scene_loader_init_module.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/tween/tween.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Application;
using engine::AssetDatabase;
using engine::GameObject;
using engine::LogLevel;
using engine::Object;

// A module kind that records the start-up state it saw when it ran.
class RecordingInitModule : public InitModule {
  ENGINE_OBJECT(RecordingInitModule)

 public:
  // The list is shared by all instances, which is what lets a test see the order across several
  // modules. It outlives a test, so the fixture empties it before each one.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  // Runs in the middle of the start-up and notes which steps are already done at that moment;
  // afterwards a test could not tell whether they came before or after the modules. It reads the
  // start-up object, so it must not be called with null.
  void CreateComponent(Initialiser* initialiser) override {
    Calls().push_back(name());
    sawPublishedObject = Initialiser::InitialiserObject() == initialiser->gameObject();
    // Reset first, so that a second run of the same module cannot keep a true from the first.
    sawKeptObject = false;
    for (GameObject* kept : engine::World::Get().KeptRoots())
      if (kept == initialiser->gameObject()) sawKeptObject = true;
  }
  bool sawPublishedObject = false;
  bool sawKeptObject = false;
};

// A data asset with a set-up step; it logs its Init so that the order shows in the log.
class CountingAsset : public engine::Asset, public IInitialized {
  ENGINE_OBJECT(CountingAsset)

 public:
  void Init() override {
    ++inits;
    engine::Log::Info("init " + name());
  }
  int inits = 0;
};

// A data asset without one.
class PlainAsset : public engine::Asset {
  ENGINE_OBJECT(PlainAsset)
};

// Registration makes the types known by name, which the data-asset list test relies on when its
// JSON asks for a "CountingAsset".
ENGINE_REGISTER_TYPE(RecordingInitModule);
ENGINE_REGISTER_TYPE(CountingAsset);
ENGINE_REGISTER_TYPE(PlainAsset);

// Builds start-up objects in code and lets activation run the real start-up, so tests can inspect
// the result straight after StartUp returns. Assets made through Add belong to the asset database,
// and the raw pointers handed around do not own them.
class InitialiserTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The final 0 keeps a driver already set in the environment; the dummy one is used when there
    // is none, so no sound device is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::InstallAudio(engine());
    engine::InstallUI(engine());
    GameSettingsPrefs::Reload();
    RecordingInitModule::Calls().clear();
    log().Clear();
  }
  void TearDown() override {
    // The event is static, so handlers added during a test would otherwise still be attached in
    // the next one.
    SceneLoader::OnSceneChanged().Clear();
    GameSettingsPrefs::Reload();
    EngineTest::TearDown();
  }

  /// An asset made by code and owned by the asset database, under `name`.
  template <class T>
  static T* Add(const std::string& name) {
    // The database takes ownership and hands back a base pointer; the cast is sound because the
    // object was created as T in the same expression.
    return static_cast<T*>(AssetDatabase::Add(name, std::make_unique<T>()));
  }
  // The counter gives each settings asset its own name, such as test/project_init_settings_0 and
  // then _1, so two in one test do not collide. Null modules are passed through on purpose, for
  // the tests of broken lists.
  static ProjectInitSettings* Settings(std::vector<InitModule*> modules) {
    static int counter = 0;
    auto* settings = Add<ProjectInitSettings>("test/project_init_settings_" + std::to_string(counter++));
    settings->initModules = std::move(modules);
    return settings;
  }
  static RecordingInitModule* Recorder(const std::string& name) { return Add<RecordingInitModule>(name); }

  /// A start-up object as the template builds it: Initialiser on the root and a
  /// screen canvas child; its creation callbacks run when it is activated.
  static GameObject* StartUp(ProjectInitSettings* settings, const std::string& name = "Initialiser") {
    GameObject* root = GameObject::Create(name);
    // The root stays inactive while it is put together. On an active object, adding Initialiser
    // would run its creation callback before the settings and canvas are assigned.
    root->SetActive(false);
    GameObject* canvas = GameObject::Create("SystemCanvas");
    canvas->transform().SetParent(&root->transform(), false);
    auto* ui = canvas->AddComponent<engine::ui::Canvas>();
    auto* initialiser = root->AddComponent<Initialiser>();
    initialiser->initSettings = settings;
    initialiser->systemCanvas = ui;
    // The whole start-up happens inside this call. The root is returned even if it destroyed
    // itself in the process, so a caller must ask IsAlive before using it further.
    root->SetActive(true);
    return root;
  }
  static bool IsKept(GameObject* object) {
    for (GameObject* kept : engine::World::Get().KeptRoots())
      if (kept == object) return true;
    return false;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& line : log().Lines()) out.push_back(line.text);
    return out;
  }
};

// --- The start-up ------------------------------------------------------------------------

TEST_F(InitialiserTest, ModulesRunInListOrderOnceThenTheComponentRemovesItself) {
  // Starts from a value other than 60, so that the check below proves the start-up set the rate.
  Application::SetTargetFrameRate(-1);
  RecordingInitModule* a = Recorder("A");
  ProjectInitSettings* settings = Settings({a, Recorder("B"), Recorder("C")});
  GameObject* startUp = StartUp(settings);

  EXPECT_EQ(RecordingInitModule::Calls(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(a->sawPublishedObject) << "the statics are published before the modules run";
  EXPECT_TRUE(a->sawKeptObject) << "the object is kept across loads before the modules run";
  EXPECT_TRUE(settings->IsInititalized());
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(startUp->GetComponent<Initialiser>(), nullptr) << "the component removes itself";
  EXPECT_EQ(Initialiser::InitialiserObject(), startUp);
  ASSERT_NE(Initialiser::SystemCanvas(), nullptr);
  EXPECT_EQ(Initialiser::SystemCanvas()->gameObject()->name(), "SystemCanvas");
  // Later frames must neither run the modules again nor remove the object along with its
  // component.
  Step(2);
  EXPECT_TRUE(startUp->IsAlive());
  EXPECT_TRUE(IsKept(startUp));
  EXPECT_EQ(RecordingInitModule::Calls().size(), 3u);
  EXPECT_TRUE(log().Lines().empty());
}

TEST_F(InitialiserTest, ASecondStartUpObjectLogsAndDestroysItselfBeforeTouchingAnything) {
  ProjectInitSettings* settings = Settings({Recorder("A"), Recorder("B")});
  GameObject* first = StartUp(settings);
  Step(1);
  // Moves the rate away from 60 so that the second object's one side effect can be seen: it sets
  // the rate again before finding that the game is already up.
  Application::SetTargetFrameRate(30);
  GameObject* second = StartUp(settings, "Initialiser (scene 2)");

  EXPECT_EQ(log().Count("[Initialiser]: Game is already initialized!"), 1);
  EXPECT_EQ(log().Lines().back().level, LogLevel::Info);
  EXPECT_FALSE(second->IsAlive()) << "the whole object goes";
  EXPECT_EQ(RecordingInitModule::Calls(), (std::vector<std::string>{"A", "B"})) << "no module runs twice";
  EXPECT_EQ(Initialiser::InitialiserObject(), first);
  // The second object brought a canvas of its own; the published one must still be the child of
  // the first.
  EXPECT_EQ(Initialiser::SystemCanvas()->gameObject()->transform().parent(), &first->transform());
  EXPECT_EQ(Application::targetFrameRate(), 60) << "the frame rate is set before the check";
  Step(1);
  EXPECT_TRUE(first->IsAlive());
}

TEST_F(InitialiserTest, RunningTheSettingsAgainIsAnErrorAndRunsNothing) {
  ProjectInitSettings* settings = Settings({Recorder("A")});
  StartUp(settings);
  log().Clear();
  // Null is harmless here because the settings refuse before any module runs; the recorder would
  // otherwise read through it.
  settings->Init(nullptr);
  EXPECT_EQ(Texts(), std::vector<std::string>{"[Initialiser]: Project is already initialized!"});
  EXPECT_EQ(log().Lines().back().level, LogLevel::Error);
  EXPECT_EQ(RecordingInitModule::Calls().size(), 1u);
  // The flag lives on the settings asset, not on the start-up object, and destroying the asset
  // clears it.
  settings->Destroy();
  EXPECT_FALSE(settings->IsInititalized());
}

TEST_F(InitialiserTest, BadStartUpDataIsLoggedAndTheRestStillRuns) {
  // No settings at all: one error, the object left alone.
  GameObject* bare = StartUp(nullptr, "Bare");
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "[Initialiser]: The start-up object Bare has no initSettings"), 1);
  EXPECT_NE(bare->GetComponent<Initialiser>(), nullptr);
  EXPECT_EQ(Initialiser::InitialiserObject(), nullptr);
  // Without settings the object stops before it is published or kept across loads, and its
  // component stays on it, unlike after a completed start-up.
  EXPECT_FALSE(IsKept(bare));

  // A broken entry of the list: one error, the others run, the list counts as done.
  log().Clear();
  ProjectInitSettings* settings = Settings({Recorder("A"), nullptr, Recorder("B")});
  StartUp(settings);
  EXPECT_EQ(RecordingInitModule::Calls(), (std::vector<std::string>{"A", "B"}));
  // Entries are numbered from zero: A is 0, the null entry is 1 and B is 2.
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "[Initialiser]: Module 1 of "), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 1);
  EXPECT_TRUE(settings->IsInititalized());
}

// --- Module kinds ---------------------------------------------------------------------------

TEST_F(InitialiserTest, EachKindCarriesItsDisplayName) {
  struct Case {
    std::unique_ptr<InitModule> module;
    const char* name;
  };
  // A plain array is used because the unique_ptr members can be moved but not copied, which rules
  // out filling a vector from a braced list. The recorder sets no name of its own, so it shows the
  // default of the base class.
  Case cases[] = {
      {std::make_unique<RecordingInitModule>(), "Default Module"},
      {std::make_unique<PrefabInitModule>(), "Custom Prefab Initialization"},
      {std::make_unique<ScriptableObjectInitModule>(), "Scriptable Object Initialization"},
      {std::make_unique<TweenInitModule>(), "Tween"},
      {std::make_unique<AudioControllerInitModule>(), "Audio Controller"},
      {std::make_unique<SceneLoaderInitModule>(), "Scene Loader"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.module->moduleName, c.name);
}

TEST_F(InitialiserTest, TemplatesAreCopiedUnderTheStartUpObjectKeepingTheirWorldPlacement) {
  auto makeTemplate = [](const char* name, float x) {
    nlohmann::json def = {{"name", name}, {"position", {x, 0, 0}}};
    return engine::SceneFile::BuildTemplate(def, "test");
  };
  auto* prefabs = Add<PrefabInitModule>("test/prefabs");
  // The null sits between two valid entries, so stopping at it would lose Console and leave one
  // child instead of two.
  prefabs->prefabs = {makeTemplate("Overlay", 5.0f), nullptr, makeTemplate("Console", -2.0f)};
  GameObject* root = GameObject::Create("Initialiser");
  // Moving the root off the origin separates world from local placement. Overlay keeps world x = 5
  // under a root at x = 10, so its local x is 5 - 10 = -5; a copy that kept its local position
  // would land at world x = 15.
  root->transform().SetPosition({10.0f, 0.0f, 0.0f});
  root->SetActive(false);
  auto* initialiser = root->AddComponent<Initialiser>();
  initialiser->initSettings = Settings({prefabs});
  root->SetActive(true);

  EXPECT_EQ(log().Count("[Initialiser]: Custom prefab can't be null!"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 1);
  ASSERT_EQ(root->transform().childCount(), 2) << "the entries after the missing one are still copied";
  engine::Transform* overlay = root->transform().Find("Overlay(copy)");
  engine::Transform* console = root->transform().Find("Console(copy)");
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(console, nullptr);
  EXPECT_NEAR(overlay->position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(overlay->localPosition().x, -5.0f, 1e-5f);
  EXPECT_NEAR(console->position().x, -2.0f, 1e-5f);
  EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
}

TEST_F(InitialiserTest, DataAssetsAreInitialisedInOrderAndTheWrongKindIsNamed) {
  // The asset reports itself by the last part of its path, so "test/Store" appears in the log as
  // "Store".
  auto* first = Add<CountingAsset>("test/Store");
  auto* plain = Add<PlainAsset>("test/PlainData");
  auto* last = Add<CountingAsset>("test/Map");
  auto* module = Add<ScriptableObjectInitModule>("test/data_assets");
  // One entry of each outcome: set up, wrong kind, missing, set up again. The last one shows that
  // neither error ends the loop.
  module->initObjects = {first, plain, nullptr, last};
  StartUp(Settings({module}));
  // Comparing the full log fixes the order as well as the texts, since each Init writes its own
  // line between the errors.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"init Store",
                                               "[Initialiser]: Object PlainData should implement IInitialized interface!",
                                               "[Initialiser]: Scriptable object can't be null!", "init Map"}));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 2);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(last->inits, 1);
}

TEST_F(InitialiserTest, TheDataAssetListLoadsNamesInlineAssetsAndMissingEntries) {
  nlohmann::json json = nlohmann::json::parse(R"({
    "initObjects": ["config/audio_settings", null, {"type": "CountingAsset", "name": "Inline"}]
  })");
  ScriptableObjectInitModule module;
  engine::LoadContext ctx;
  ctx.file = "test";
  // Fills the module from JSON through its reflected fields, without an asset file for the module.
  // The list mixes an asset path, a null and an asset defined in place.
  engine::LoadFields(ScriptableObjectInitModule::StaticType(), engine::ToReflectSelf(&module), json, ctx);
  EXPECT_EQ(ctx.errors, 0);
  // The null keeps its slot and is not a load error; it is reported later, when the module runs.
  ASSERT_EQ(module.initObjects.size(), 3u);
  // Null is accepted here because this kind works on its asset list and needs no start-up object.
  module.CreateComponent(nullptr);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "[Initialiser]: Object audio_settings should implement IInitialized interface!",
                         "[Initialiser]: Scriptable object can't be null!", "init Inline"}));
}

TEST_F(InitialiserTest, TheTweenModuleAddsTheRunnerWithItsCapacities) {
  auto* tween = Add<TweenInitModule>("test/tween");
  // Three different capacities, so a value sent to the wrong list shows. No tween is started, so
  // the sizes checked below are the room set aside and not the tweens in use.
  tween->tweensUpdateCount = 12;
  tween->tweensFixedCount = 3;
  tween->tweensLateCount = 1;
  GameObject* startUp = StartUp(Settings({tween}));
  ASSERT_NE(Tween::instance.Get(), nullptr);
  EXPECT_EQ(Tween::instance->gameObject(), startUp);
  EXPECT_EQ(Tween::UpdateTweens().size(), 12u);
  EXPECT_EQ(Tween::FixedTweens().size(), 3u);
  EXPECT_EQ(Tween::LateTweens().size(), 1u);
}

TEST_F(InitialiserTest, ServicesLiveOnTheStartUpObjectAcrossASceneLoad) {
  testing_support::TempDir assets;
  std::filesystem::create_directories(assets.path() / "scenes");
  // The scene holds a single marker object, whose presence later proves that the load really took
  // place.
  std::ofstream(assets.path() / "scenes" / "Game.json") << R"({"objects": [{"name": "GameMarker"}]})";
  AssetDatabase::SetRoot(assets.path());

  auto* audioSettings = Add<AudioSettings>("test/audio");
  // With no music clips listed, the audio set-up does not depend on music files, which the
  // temporary asset folder does not hold.
  audioSettings->musicAudioClips.clear();
  auto* audio = Add<AudioControllerInitModule>("test/audio_module");
  audio->audioSettings = audioSettings;
  GameObject* startUp =
      StartUp(Settings({Add<TweenInitModule>("test/tween"), audio, Add<SceneLoaderInitModule>("test/loader")}));
  // Remembered before the load, to check afterwards that the very same canvas is still published
  // and not a replacement.
  engine::ui::Canvas* canvas = Initialiser::SystemCanvas();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
  Step(2);
  AssetDatabase::SetRoot(CARPARK_ASSET_DIR);

  ASSERT_TRUE(startUp->IsAlive());
  EXPECT_NE(GameObject::Find("GameMarker"), nullptr);
  EXPECT_EQ(startUp->GetComponent<Initialiser>(), nullptr);
  EXPECT_EQ(Tween::instance->gameObject(), startUp);
  EXPECT_EQ(SceneLoader::instance->gameObject(), startUp);
  std::vector<engine::AudioSource*> sources;
  startUp->GetComponents(sources);
  // The audio controller put its sources on the start-up object as components, so they survive the
  // load together with it.
  EXPECT_EQ(sources.size(), 4u);
  EXPECT_EQ(AudioController::Instance()->TargetObject(), startUp);
  EXPECT_EQ(Initialiser::InitialiserObject(), startUp);
  EXPECT_EQ(Initialiser::SystemCanvas(), canvas);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
}

TEST_F(InitialiserTest, WithoutASystemCanvasTheSceneLoaderWarnsAndWorksWithoutAFade) {
  GameObject* root = GameObject::Create("Initialiser");
  root->SetActive(false);
  // The system canvas is deliberately left unset, while the tween and loader modules still run.
  root->AddComponent<Initialiser>()->initSettings =
      Settings({Add<TweenInitModule>("test/tween"), Add<SceneLoaderInitModule>("test/loader")});
  root->SetActive(true);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "[SceneLoader]: The start-up object has no system canvas"), 1);
  ASSERT_NE(SceneLoader::instance.Get(), nullptr);
  // A null panel is a valid state of the loader, so code that uses the panel has to allow for it;
  // the hide call below goes through that case.
  EXPECT_EQ(SceneLoader::instance->FadePanel(), nullptr);
  SceneLoader::HideFadePanel();  // nothing to hide
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
}

// --- Shipped data --------------------------------------------------------------------------------

TEST_F(InitialiserTest, TheShippedStartUpTemplateSetsUpTweenAudioAndSceneLoaderInThatOrder) {
  auto* settings = AssetDatabase::Load<ProjectInitSettings>("config/project_init_settings");
  ASSERT_NE(settings, nullptr);
  std::vector<std::string> names;
  // A missing module becomes a readable word, so a broken list fails the comparison below with a
  // clear message instead of crashing on a null pointer.
  for (InitModule* module : settings->initModules) names.push_back(module ? module->moduleName : "(missing)");
  EXPECT_EQ(names, (std::vector<std::string>{"Tween", "Audio Controller", "Scene Loader"}));

  // Copying the template runs the entire start-up before Instantiate returns, so the checks follow
  // with no frame in between.
  GameObject* startUp = Object::Instantiate(AssetDatabase::LoadTemplate("templates/core/initialiser"));
  ASSERT_NE(startUp, nullptr);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, ""), 0);
  // The template refers to the same settings asset that was loaded by path above, so the flag set
  // during the start-up is visible through this pointer.
  EXPECT_TRUE(settings->IsInititalized());
  EXPECT_TRUE(IsKept(startUp));
  EXPECT_EQ(startUp->GetComponent<Initialiser>(), nullptr);
  EXPECT_EQ(Initialiser::InitialiserObject(), startUp);
  ASSERT_NE(Tween::instance.Get(), nullptr);
  EXPECT_EQ(Tween::instance->gameObject(), startUp);
  EXPECT_EQ(Tween::UpdateTweens().size(), 300u);
  EXPECT_EQ(Tween::FixedTweens().size(), 30u);
  ASSERT_NE(AudioController::Instance(), nullptr);
  EXPECT_EQ(AudioController::Instance()->TargetObject(), startUp);
  // Compares addresses and not contents: the controller must hold the shared asset itself, not a
  // copy.
  EXPECT_EQ(AudioController::GetAudioSettings(), AssetDatabase::Load<AudioSettings>("config/audio_settings"));
  std::vector<engine::AudioSource*> sources;
  startUp->GetComponents(sources);
  EXPECT_EQ(sources.size(), 4u);
  ASSERT_NE(SceneLoader::instance.Get(), nullptr);
  EXPECT_EQ(SceneLoader::instance->gameObject(), startUp);
  ASSERT_NE(Initialiser::SystemCanvas(), nullptr);
  ASSERT_NE(SceneLoader::instance->FadePanel(), nullptr);
  // The panel hangs under the system canvas, which is part of the kept start-up object, so it
  // stays in place while scenes change.
  EXPECT_EQ(SceneLoader::instance->FadePanel()->transform().parent(), &Initialiser::SystemCanvas()->transform());
  EXPECT_GT(Initialiser::SystemCanvas()->sortingOrder(), 0) << "drawn over the game's own canvases";

  // A second copy (a scene that also holds the start-up object) goes at once.
  GameObject* again = Object::Instantiate(AssetDatabase::LoadTemplate("templates/core/initialiser"));
  // The copy is already gone when Instantiate returns, with no frame needed, so the returned
  // pointer is good for the IsAlive check and little else.
  EXPECT_FALSE(again->IsAlive());
  EXPECT_EQ(log().Count("[Initialiser]: Game is already initialized!"), 1);
  EXPECT_EQ(log().Count("[Audio Controller]: Module already exists!"), 0) << "no service is set up twice";
  // The services have their own messages for a second set-up. Their absence shows that the copy
  // was stopped before its modules ran, not that each service turned it away.
  EXPECT_EQ(log().Count("[SceneLoader]: Module already exists!"), 0);
}

}  // namespace
