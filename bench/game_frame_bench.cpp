// A frame of play in the game scene on the busiest shipped level (the most
// cars and obstacles), measured in two halves:
//   logic      one engine frame with rendering off (cameras still cull), so
//              input, physics, the cars, tweens, animators, UI layout and the
//              level flow;
//   rendering  the render system alone drawing that frame offscreen at
//              540 x 960 (the 3D lot, the world-space panels and the screen UI).
// Each half runs idle (cars parked between swipes) and with one car driving:
// a car hemmed in both ways is swiped to and fro, so it drives, hits, jolts
// its neighbour, bounces and stops over and over without ever leaving.
// Heap allocations per frame are reported beside the times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "engine/animator/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/localisation/localisation.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "tools/levels/board_loader.h"
#include "tools/levels/move_rules.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

/// The level with the most cars and obstacles, the first of equals.
int BusiestLevel(const LevelDatabase& database) {
  int best = 0, bestCount = -1;
  for (int i = 0; i < database.LevelsCount(); ++i) {
    const Level* level = database.GetLevel(i);
    if (!level) continue;
    const int count = level->MovableObjectsCount() + level->ObstaclesCount();
    if (count > bestCount) best = i, bestCount = count;
  }
  return best;
}

/// A car whose swipes both ways end against a parked car or a fixed obstacle
/// (never a road, an explosive or a barrier that opens); -1 when none is.
int HemmedInCar(const Level& level) {
  const levels::Board board = levels::BoardLoader::FromLevel(level);
  if (!board.Problems().empty()) return -1;
  const levels::MoveRules rules(board);
  auto stops = [&](int car, int sense) {
    const auto out = rules.Apply(rules.Initial(), levels::Swipe{static_cast<uint8_t>(car), static_cast<int8_t>(sense)});
    const bool solid = out.blocker == levels::MoveRules::Blocker::Car ||
                       out.blocker == levels::MoveRules::Blocker::Plain;
    return solid && (out.effect == levels::MoveRules::Effect::Shift ||
                     out.effect == levels::MoveRules::Effect::Nothing);
  };
  for (int car = 0; car < static_cast<int>(board.cars.size()); ++car)
    if (stops(car, 1) && stops(car, -1)) return car;
  return -1;
}

/// The game scene as the executable starts it, on a manual clock.
class GameSession {
 public:
  explicit GameSession(RenderMode mode) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Application::SetPersistentDataPath(dataDir_);
    AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
    PlayerPrefs::Reload();
    EngineConfig config;
    config.manualClock = true;
    engine_ = std::make_unique<Engine>(config);
    RenderOptions render;
    render.mode = mode;
    render_ = &InstallRendering(*engine_, render);
    InstallPhysics(*engine_);
    InstallInput(*engine_);
    InstallUI(*engine_);
    InstallAnimator(*engine_);
    InstallAudio(*engine_);
    InstallLocalisation(*engine_);
    // The game keeps its flow in statics; every session starts a fresh run.
    PlayerPrefs::DeleteAll();
    GameSettingsPrefs::Reload();
    GameController::StartStage = GameController::WinStage = GameController::LoseStage = false;
    LevelController::isReplaying = false;
    TutorialController::Active = false;

    auto* database = AssetDatabase::Load<LevelDatabase>("levels/level_database");
    levelId_ = database ? BusiestLevel(*database) : 0;
    GameController::SetActualLevelId(levelId_);
    GameController::SetCurrentLevelId(levelId_);
    Object::Instantiate(AssetDatabase::LoadTemplate("templates/core/initialiser"));
    if (!SceneManager::LoadSceneNow("game")) {
      failed_ = "the game scene did not load";
      return;
    }
    // The opening, the pop-in of the cars and the first-tap blend.
    for (int i = 0; i < 5 * 60; ++i) Step();
    const Level* level = LevelController::CurrentLevel();
    if (!level) {
      failed_ = "no level laid out";
      return;
    }
    const int car = HemmedInCar(*level);
    if (car >= 0 && car < static_cast<int>(LevelObjectsSpawner::movables.size()))
      driver_ = LevelObjectsSpawner::movables[static_cast<size_t>(car)];
  }

  /// Assets outlive engines; the next session must not meet this one's templates.
  ~GameSession() {
    engine_.reset();
    AssetDatabase::UnloadAll();
  }

  void Step() { engine_->Step(kFrame); }
  RenderSystem& render() { return *render_; }
  const std::string& failed() const { return failed_; }
  int levelId() const { return levelId_; }
  bool hasDriver() const { return driver_.Get() != nullptr; }
  int objects() const { return static_cast<int>(LevelObjectsSpawner::movables.size()); }

  /// Swipes the hemmed-in car the other way whenever it stands still.
  void KeepOneCarDriving() {
    MovableController* car = driver_.Get();
    if (!car || car->isMoving) return;
    sense_ = -sense_;
    car->TryMove(Vector2(0.0f, 120.0f * static_cast<float>(sense_)));
    // A car lying across the screen takes the horizontal part of a drag.
    if (!car->isMoving) car->TryMove(Vector2(120.0f * static_cast<float>(sense_), 0.0f));
    if (car->isMoving) ++swipes_;
  }
  int swipes() const { return swipes_; }

 private:
  std::string dataDir_ = "/tmp/carpark_game_frame_bench";
  std::unique_ptr<Engine> engine_;
  RenderSystem* render_ = nullptr;
  Ref<MovableController> driver_;
  int levelId_ = 0;
  int sense_ = 1;
  int swipes_ = 0;
  std::string failed_;
};

void Report(benchmark::State& state, GameSession& session, long allocations) {
  state.counters["level"] = session.levelId();
  state.counters["cars"] = session.objects();
  state.counters["swipes"] = session.swipes();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_GameFrameLogic(benchmark::State& state) {
  const bool driving = state.range(0) != 0;
  GameSession session(RenderMode::None);
  if (!session.failed().empty()) return state.SkipWithError(session.failed().c_str());
  if (driving && !session.hasDriver()) return state.SkipWithError("no car is hemmed in on the busiest level");
  for (int i = 0; i < 120; ++i) {  // warm: pools, tweens and routine frames grown
    if (driving) session.KeepOneCarDriving();
    session.Step();
  }
  const long before = gAllocations.load();
  for (auto _ : state) {
    if (driving) session.KeepOneCarDriving();
    session.Step();
  }
  Report(state, session, gAllocations.load() - before);
}
BENCHMARK(BM_GameFrameLogic)->ArgName("driving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GameFrameRendering(benchmark::State& state) {
  const bool driving = state.range(0) != 0;
  GameSession session(RenderMode::Offscreen);
  if (!session.failed().empty()) return state.SkipWithError(session.failed().c_str());
  if (driving && !session.hasDriver()) return state.SkipWithError("no car is hemmed in on the busiest level");
  for (int i = 0; i < 120; ++i) {
    if (driving) session.KeepOneCarDriving();
    session.Step();
  }
  long allocations = 0;
  for (auto _ : state) {
    // The logic frame moves the scene on untimed; the draw is what is measured.
    state.PauseTiming();
    if (driving) session.KeepOneCarDriving();
    session.Step();
    state.ResumeTiming();
    const long before = gAllocations.load();
    session.render().OnRender();
    allocations += gAllocations.load() - before;
  }
  Report(state, session, allocations);
  state.counters["draw_calls"] = session.render().lastDrawCalls();
  state.counters["renderers_drawn"] = session.render().lastRenderersDrawn();
}
BENCHMARK(BM_GameFrameRendering)->ArgName("driving")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
