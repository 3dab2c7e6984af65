// SceneLoader: its set-up by the start-up object of the first scene, the
// fade panel, the second set-up's warning, unknown names, leave and open
// events, loading with and without the fade, and the scene-changed handlers.
#include "game/core/scene_loader/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/core/animation/tween_extensions.h"
#include "game/core/initialiser/initialiser.h"
#include "game/core/initialiser/project_init_settings.h"
#include "game/core/initialiser/tween_init_module.h"
#include "game/core/scene_loader/scene_loader_init_module.h"
#include "game/core/tween/tween.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AssetDatabase;
using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;
using engine::Time;
using Transition = SceneLoader::SceneTransition;

// Logs its first frame, to order it against the open events.
class StartProbe : public engine::Component {
  ENGINE_OBJECT(StartProbe)

 public:
  // The line carries the object's name, so a scene's first frame shows up in the log as, for
  // example, "Start GameMarker".
  void Start() override { engine::Log::Info("Start " + gameObject()->name()); }
};
ENGINE_REGISTER_TYPE(StartProbe);

// Gives each test a running engine with the Splash scene active, the loader set up by that scene's
// Initialiser and an empty log. Game and Other are there as scenes to load.
class SceneLoaderTest : public testing_support::EngineTest {
 protected:
  // The order matters: the base set-up creates the engine and the log, and the scene files, the
  // asset root and the start-up settings must all be in place before Splash is loaded, because its
  // Initialiser looks the settings up by path.
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallUI(engine());
    assets = std::make_unique<testing_support::TempDir>();
    std::filesystem::create_directories(assets->path() / "scenes");
    // Each file holds one object named after its scene, so Game gets "GameMarker" with a
    // StartProbe on it.
    for (const char* scene : {"Game", "Other"})
      Write(scene, std::string(R"({"objects": [{"name": ")") + scene +
                       R"(Marker", "components": [{"type": "StartProbe"}]}]})");
    // The first scene holds the start-up object, as the splash scene does.
    Write("Splash", R"({"objects": [
      {"name": "Initialiser",
       "components": [{"type": "Initialiser", "initSettings": "startup/settings", "systemCanvas": "canvas"}],
       "children": [{"name": "SystemCanvas", "id": "canvas", "components": [{"type": "Canvas"}]}]},
      {"name": "SplashMarker"}]})");
    AssetDatabase::SetRoot(assets->path());
    auto settings = std::make_unique<ProjectInitSettings>();
    // The database takes ownership of the modules and the settings list keeps plain pointers to
    // them. Each static_cast is unchecked, so its module must stay an InitModule. The tween module
    // comes before the loader, whose fade runs on tweens.
    settings->initModules = {
        static_cast<InitModule*>(AssetDatabase::Add("startup/tween", std::make_unique<TweenInitModule>())),
        static_cast<InitModule*>(AssetDatabase::Add("startup/loader", std::make_unique<SceneLoaderInitModule>()))};
    AssetDatabase::Add("startup/settings", std::move(settings));
    // A fatal failure here makes gtest skip the test body, so no test runs with a null loader
    // because of a scene that did not load.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Splash"));
    startUp = GameObject::Find("Initialiser");
    loader = SceneLoader::instance.Get();
    // Drops the lines logged during start-up, so tests can compare the whole log with an exact
    // list.
    log().Clear();
  }
  // The handler list is static and outlives the engine, while the handlers capture locals of the
  // test by reference. Clearing it keeps the next test from calling into a finished one. The asset
  // root goes back to the real folder for the same reason.
  void TearDown() override {
    SceneLoader::OnSceneChanged().Clear();
    EngineTest::TearDown();
    AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
  }

  void Write(const std::string& scene, const std::string& text) {
    std::ofstream(assets->path() / "scenes" / (scene + ".json")) << text;
  }
  // Gives the texts only, in the order they were logged; tests that care about the level look at
  // the line itself.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& line : log().Lines()) out.push_back(line.text);
    return out;
  }
  /// Runs frames of 50 ms until `seconds` of unscaled time have passed since `from`.
  void RunUnscaled(double from, double seconds) {
    while (Time::realtimeAsDouble() + 1e-4 < from + seconds) Step(1, 0.05f);
  }

  // Kept until the fixture is destroyed, which is after TearDown has pointed the asset root
  // elsewhere.
  std::unique_ptr<testing_support::TempDir> assets;
  // Borrowed, as is the loader below. Both stay usable after a scene change because the start-up
  // object survives loads.
  GameObject* startUp = nullptr;
  SceneLoader* loader = nullptr;
};

// --- Set-up -----------------------------------------------------------------------------------

TEST_F(SceneLoaderTest, SetUpBuildsAHiddenFullScreenFadePanelOnTheSystemCanvas) {
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->gameObject(), startUp);
  EXPECT_EQ(SceneLoader::StaticType().executionOrder, 5);
  EXPECT_EQ(SceneLoader::CurrentScene(), "Splash");
  engine::ui::Image* panel = loader->FadePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject()->name(), "FadePanel");
  EXPECT_EQ(panel->transform().parent(), &Initialiser::SystemCanvas()->transform());
  auto* rect = panel->GetComponent<engine::ui::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // Anchors at opposite corners with no extra size make the panel follow its parent: the width is
  // the parent's width times (1 - 0) plus 0, whatever the screen.
  EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(rect->anchorMax(), (engine::Vector2{1, 1}));
  EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{0, 0}));
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0, 0}));
  EXPECT_EQ(panel->transform().localScale(), (engine::Vector3{1, 1, 1}));
  // Black with no alpha: the fade has only the alpha to change.
  EXPECT_EQ(panel->color(), (engine::Color{0, 0, 0, 0}));
  EXPECT_TRUE(panel->raycastTarget()) << "it catches touches while shown";
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(SceneLoaderTest, ASecondSetUpWarnsIsDestroyedAndTheFirstKeepsWorking) {
  GameObject* other = GameObject::Create("Other start-up");
  auto* second = other->AddComponent<SceneLoader>();
  // Called by hand in place of the Initialiser. The instance is already set, so this one has to
  // warn and give way.
  second->InitModule(nullptr);
  EXPECT_EQ(Texts(), std::vector<std::string>{"[SceneLoader]: Module already exists!"});
  EXPECT_EQ(log().Lines().back().level, LogLevel::Warning);
  // No frame has run since InitModule, so the duplicate must be gone by the time that call
  // returns, not at the end of the frame.
  EXPECT_FALSE(second->IsAlive());
  EXPECT_EQ(SceneLoader::instance.Get(), loader);
  // A real load shows that the static calls still reach the first loader.
  SceneLoader::LoadScene("Game", Transition::None);
  Step(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
}

// --- Loading ------------------------------------------------------------------------------------

TEST_F(SceneLoaderTest, AnUnknownSceneLogsOneErrorAndChangesNothing) {
  int left = 0, changed = 0;
  // Splash is the current scene, so this event would fire if a refused load got as far as the
  // leave events.
  SceneLoader::OnSceneLeave("Splash", [&left] { ++left; }, false);
  SceneLoader::OnSceneChanged().Add([&changed] { ++changed; });
  // A plain missing name, a path that climbs out of the scenes folder and an empty name all get
  // the same answer. For the empty one the expected text has two spaces in a row after "Scene".
  for (const char* name : {"Nowhere", "../Splash", ""}) {
    SCOPED_TRACE(name);
    log().Clear();
    SceneLoader::LoadScene(name, Transition::Fade);
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string("[SceneLoader]: Scene ") + name + " can't be found!"});
    EXPECT_EQ(log().Lines().back().level, LogLevel::Error);
  }
  // Loads happen at the end of a frame, so a load queued by mistake would show only after
  // stepping.
  Step(2);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(SceneLoader::CurrentScene(), "Splash");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
  EXPECT_FALSE(loader->FadePanel()->gameObject()->activeSelf());
}

TEST_F(SceneLoaderTest, LoadingWithoutFadeCallsLeaveEventsLastFirstThenLoadsAtTheEndOfTheFrame) {
  std::vector<std::string> calls;
  // Registered first and marked callOnce, so it runs last and is then dropped; B below stays
  // registered.
  SceneLoader::OnSceneLeave("Splash", [&calls] { calls.push_back("A"); }, true);
  SceneLoader::OnSceneLeave("Splash", [&calls] { calls.push_back("B"); }, false);
  // Belongs to another scene, so it must stay quiet while Splash is left and speak only at the
  // reload further down.
  SceneLoader::OnSceneLeave("Game", [&calls] { calls.push_back("leaving Game"); }, false);
  SceneLoader::OnSceneChanged().Add([&calls] { calls.push_back("changed in " + SceneManager::ActiveSceneName()); });
  GameObject* mover = GameObject::Create("Mover");
  // Keeps the tween's target alive through the load, so the later isActive check is about the
  // loader and not about a destroyed target.
  engine::Object::DontDestroyOnLoad(mover);
  auto move = TweenExtensions::DOMove(&mover->transform(), {10, 0, 0}, 1.0f);

  SceneLoader::LoadScene("Game", Transition::None);
  // All of this happens inside the LoadScene call. The changed handlers come after the leave
  // events and still see the old scene as the active one.
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "A", "changed in Splash"}));
  EXPECT_EQ(log().Count("[SceneLoader]: Loading scene: Game"), 1);
  EXPECT_EQ(SceneLoader::CurrentScene(), "Game") << "at the call";
  EXPECT_EQ(loader->PrevScene(), "Splash");
  // Three events were registered and A has been used up, which leaves B and the one for Game.
  ASSERT_EQ(loader->SceneLeaveEvents().size(), 2u) << "the callOnce event is forgotten";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
  Step(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
  // The marker goes with its scene, while the start-up object, which came from the same scene,
  // lives on.
  EXPECT_EQ(GameObject::Find("SplashMarker"), nullptr);
  EXPECT_TRUE(startUp->IsAlive());
  EXPECT_TRUE(move->isActive) << "a load without fade kills no tween";
  EXPECT_FALSE(loader->FadePanel()->gameObject()->activeSelf());

  calls.clear();
  // A reload counts as leaving and entering the same scene: the leave event of Game fires and the
  // previous scene becomes Game as well.
  SceneLoader::ReloadScene(Transition::None);
  EXPECT_EQ(calls, (std::vector<std::string>{"leaving Game", "changed in Game"}));
  EXPECT_EQ(loader->PrevScene(), "Game");
}

TEST_F(SceneLoaderTest, LoadingWithFadeRunsInUnscaledTimeAndKillsEveryTweenBeforeTheLoad) {
  // With scaled time at a standstill the fade can only progress if it runs on unscaled time.
  Time::SetTimeScale(0.0f);
  std::vector<std::string> calls;
  SceneLoader::OnSceneChanged().Add([&calls] { calls.push_back("changed in " + SceneManager::ActiveSceneName()); });
  // A delay of 100 seconds cannot run out in a test of about one second, so a call found inactive
  // later must have been killed.
  auto unrelated = Tween::DelayedCall(100.0f, [] {});
  auto unrelatedUnscaled = Tween::DelayedCall(100.0f, [] {}, true);
  engine::ui::Image* panel = loader->FadePanel();
  // Taken before the load, so that each RunUnscaled below measures from the start of the fade.
  const double start = Time::realtimeAsDouble();

  SceneLoader::LoadScene("Game", Transition::Fade);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
  EXPECT_TRUE(loader->IsTransitioning());
  EXPECT_EQ(SceneLoader::CurrentScene(), "Game") << "at the call, before the fade ends";
  RunUnscaled(start, 0.25);
  // The panel takes half a second to cover the screen, so 0.25 s gives 0.25 / 0.5 = 0.5. A 50 ms
  // frame is a tenth of that time, and the tolerance allows for being one frame off.
  EXPECT_NEAR(panel->alpha(), 0.5f, 0.11f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");

  // A second change while this one fades is refused: its leave events would
  // belong to a scene that is not on screen.
  int leftGame = 0;
  // CurrentScene already says Game, so a second change would wrongly fire this event while Splash
  // is still shown.
  SceneLoader::OnSceneLeave("Game", [&leftGame] { ++leftGame; }, false);
  log().Clear();
  SceneLoader::LoadScene("Other", Transition::None);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "[SceneLoader]: Scene Other was not loaded"), 1);
  EXPECT_EQ(leftGame, 0);

  RunUnscaled(start, 0.5);
  // With a fade the handlers wait until the screen is covered, unlike a load without one, where
  // they run at the call. The old scene is still active at that moment.
  EXPECT_EQ(calls, std::vector<std::string>{"changed in Splash"});
  EXPECT_FALSE(unrelated->isActive) << "every list's cases are killed, scaled or not";
  EXPECT_FALSE(unrelatedUnscaled->isActive);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game") << "loaded at the end of the frame the fade ended in";
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // The panel may already have begun to clear in this frame, so the check leaves room below full
  // alpha.
  EXPECT_GT(panel->alpha(), 0.8f);

  // Halfway through the second half-second, so the alpha is back near 0.5 on its way down.
  RunUnscaled(start, 0.75);
  EXPECT_NEAR(panel->alpha(), 0.5f, 0.11f);
  // One 50 ms frame past the full second, so that the last step of the fade has surely run.
  RunUnscaled(start, 1.05);
  EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(loader->IsTransitioning());
  SceneLoader::LoadScene("Other", Transition::None);
  Step(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Other") << "the next change goes through";
}

TEST_F(SceneLoaderTest, AFadeWithoutATweenRunnerLoadsAtOnce) {
  // DestroyImmediate removes the runner before the next line, so nothing is left that could move
  // the fade along.
  engine::Object::DestroyImmediate(Tween::instance.Get());
  SceneLoader::LoadScene("Game", Transition::Fade);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "loads without a fade"), 1);
  Step(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
}

// --- Events -------------------------------------------------------------------------------------

TEST_F(SceneLoaderTest, OpenEventsRunLastFirstWhenTheEngineOpensTheirSceneBeforeItsFirstFrame) {
  // These events write to the log and not to a list, so their order against the StartProbe line
  // can be read from one place.
  SceneLoader::OnSceneOpened("Game", [] { engine::Log::Info("A"); }, true);
  SceneLoader::OnSceneOpened("Game", [] { engine::Log::Info("B"); }, false);
  SceneLoader::OnSceneOpened("Other", [] { engine::Log::Info("Other"); }, false);
  // The splash loads the game by itself, not through the loader.
  auto op = SceneManager::LoadSceneAsync("Game");
  Step(3);
  ASSERT_TRUE(op->isDone);
  // The exact list also shows that the event of Other stayed quiet and that the loader logged no
  // loading line for a change it did not start.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"B", "A", "Start GameMarker"}));
  // Of three events only A, marked callOnce, has been dropped.
  ASSERT_EQ(loader->SceneOpenEvents().size(), 2u);

  log().Clear();
  SceneManager::LoadScene("Game");  // a reload opens the scene again
  Step(2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"B", "Start GameMarker"}));
}

TEST_F(SceneLoaderTest, ALeaveEventWithCallOnceFiresOnTheFirstLoadAwayOnly) {
  int once = 0;
  SceneLoader::OnSceneLeave("Game", [&once] { ++once; }, true);
  // This load leaves Splash, so the event for Game must wait. The counter goes to 1 at the next
  // load and stays there when Game is left a second time.
  SceneLoader::LoadScene("Game", Transition::None);
  Step(1);
  EXPECT_EQ(once, 0) << "leaving the splash";
  SceneLoader::LoadScene("Other", Transition::None);
  Step(1);
  SceneLoader::LoadScene("Game", Transition::None);
  Step(1);
  SceneLoader::LoadScene("Other", Transition::None);
  Step(1);
  EXPECT_EQ(once, 1);
}

TEST_F(SceneLoaderTest, SceneChangedHandlersOutliveTheLoaderButNotTheirOwners) {
  int free = 0, owned = 0;
  GameObject* subscriber = GameObject::Create("Subscriber");
  SceneLoader::OnSceneChanged().Add([&free] { ++free; });
  // Passing an owner ties the handler to that object's life.
  SceneLoader::OnSceneChanged().Add(subscriber, [&owned] { ++owned; });
  // Adds 100, so a failed removal would stand out in the value of free.
  const int removed = SceneLoader::OnSceneChanged().Add([&free] { free += 100; });
  EXPECT_TRUE(SceneLoader::OnSceneChanged().Remove(removed));
  EXPECT_EQ(SceneLoader::OnSceneChanged().Count(), 2);
  SceneLoader::LoadScene("Game", Transition::None);  // the subscriber is a scene object
  Step(1);
  EXPECT_EQ(free, 1);
  // The handler ran during the LoadScene call, when its owner was still alive; the owner was
  // destroyed only when Splash was unloaded.
  EXPECT_EQ(owned, 1);
  SceneLoader::LoadScene("Other", Transition::None);
  Step(1);
  EXPECT_EQ(free, 2);
  EXPECT_EQ(owned, 1) << "its owner went with the splash scene";
  EXPECT_EQ(SceneLoader::OnSceneChanged().Count(), 1);
}

// Uses no fixture, because the fixture would set up the loader module. Locals are destroyed in
// reverse order, so the engine goes before the log and the folder.
TEST(SceneLoaderWithoutModuleTest, StaticCallsWarnAndHandlersCanSubscribeEarly) {
  testing_support::TempDir data;
  engine::LogCapture log;
  engine::Engine eng(engine::EngineConfig{true});
  int changed = 0;
  const int id = SceneLoader::OnSceneChanged().Add([&changed] { ++changed; });
  SceneLoader::LoadScene("Game", Transition::None);
  SceneLoader::OnSceneOpened("Game", [] {}, false);
  // One warning from LoadScene and one from OnSceneOpened.
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "needs the Scene Loader module"), 2);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(SceneLoader::OnSceneChanged().Count(), 1) << "subscribing needs no loader";
  // The static list outlives this test, and the handler refers to a local variable.
  SceneLoader::OnSceneChanged().Remove(id);
}

}  // namespace
