// Laying a level out and playing it: the time and heap allocations of one
// layout from warm pools (every obstacle and car taken from its pool, placed
// and initialised, the goal counters and the goal preview rebuilt), and of one
// frame with one fixed step while one car drives.
//
// Two levels: the largest level of the shipped level database (by number of
// obstacles and cars), and a crowded 15 x 15 lot of 30 obstacles of every
// shipped type and 40 cars, which stands for the big levels of the game.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/tween/tween.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/game_configurations.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/spawner/level_pool_handler.h"

#include "alloc_counter.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A private asset folder: the shipped folders linked in, plus the crowded level.
class BenchAssets {
 public:
  BenchAssets() {
    root_ = std::filesystem::temp_directory_path() / ("carpark-layout-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "bench");
    for (const char* folder : {"levels", "config", "templates", "materials"}) {
      const std::filesystem::path shipped = std::filesystem::path(CARPARK_ASSET_DIR) / folder;
      if (std::filesystem::exists(shipped)) std::filesystem::create_directory_symlink(shipped, root_ / folder);
    }
    Write("bench/car_1x2", R"({"type": "MovableObject", "movablePrefab": {"template": "templates/cars/car_1x2"}, "size": [1, 2]})");
    Write("bench/car_1x3", R"({"type": "MovableObject", "movablePrefab": {"template": "templates/cars/car_1x3"}, "size": [1, 3]})");
    Write("bench/crowded", CrowdedLevel().dump());
    nlohmann::json db = {{"type", "LevelDatabase"}, {"levels", {"bench/crowded"}}};
    db["obstacles"] = nlohmann::json::array();
    for (const char* type : {"block", "cones", "explosive_barrel", "moving_barrier"})
      db["obstacles"].push_back(std::string("templates/obstacles/") + type);
    db["movableObjects"] = {"bench/car_1x2", "bench/car_1x3"};
    Write("bench/database", db.dump());
  }
  ~BenchAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  void Write(const std::string& name, const std::string& json) { std::ofstream(root_ / (name + ".json")) << json; }

  /// Obstacles along the top and bottom rows (the bottom-right cell left free
  /// for the driving car), a pair of cones, and 40 cars parked in rows between.
  static nlohmann::json CrowdedLevel() {
    nlohmann::json level = {{"type", "Level"}, {"size", {15, 15}}, {"swipe", 20}, {"swipe2", 30}, {"swipe3", 40}};
    const char* kinds[] = {"block", "explosive_barrel", "block", "moving_barrier"};
    nlohmann::json obstacles = nlohmann::json::array();
    for (int c = 0; c < 15; ++c) obstacles.push_back(Obstacle(kinds[c % 4], c, 0));
    for (int c = 0; c < 14; ++c) obstacles.push_back(Obstacle(kinds[(c + 1) % 4], c, 14));
    obstacles.push_back(Obstacle("cones", 12, 11));
    level["obstacles"] = obstacles;
    nlohmann::json cars = nlohmann::json::array();
    for (int i = 0; i < 39; ++i) {
      const bool longCar = i % 5 == 4;
      cars.push_back({{"movableObject", longCar ? "bench/car_1x3" : "bench/car_1x2"},
                      {"position", {i % 13, 2 + 3 * (i / 13)}},
                      {"angle", 0},
                      {"finish", i % 3 == 0},
                      {"color", {0.2 + 0.02 * i, 0.4, 0.8, 1}}});
    }
    // The driving car: column 14, rows 8-9, with a free road down and off the lot.
    cars.push_back({{"movableObject", "bench/car_1x2"}, {"position", {14, 8}}, {"angle", 0}, {"finish", false},
                    {"color", {0.9, 0.2, 0.2, 1}}});
    level["movableObjects"] = cars;
    return level;
  }
  static nlohmann::json Obstacle(const char* type, int column, int row) {
    return {{"obstacle", std::string("templates/obstacles/") + type}, {"position", {column, row}}, {"angle", 0}};
  }

  std::filesystem::path root_;
};

/// The game's level flow without its screens: the tween runner, the pools, the
/// spawner, the level controller and the game controller's data, with the
/// goal-preview slots of the in-game screen.
class LayoutScene {
 public:
  explicit LayoutScene(bool crowded) {
    Log::SetEchoToStderr(false);
    EngineConfig config;
    config.manualClock = true;
    engine_ = std::make_unique<Engine>(config);
    AssetDatabase::SetRoot(assets_.root());
    InstallPhysics(*engine_);
    InstallAnimator(*engine_);
    InstallUI(*engine_);
    RenderOptions render;
    render.mode = RenderMode::None;
    InstallRendering(*engine_, render);

    GameObject::Create("Tween")->AddComponent<Tween>()->Init(300, 300, 300, false);
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject::Create("Spawner")->AddComponent<LevelObjectsSpawner>();
    GameObject::Create("LevelController")->AddComponent<LevelController>();
    MakePreviewSlots();

    database_ = AssetDatabase::Load<LevelDatabase>(crowded ? "bench/database" : "levels/level_database");
    GameObject* controller = GameObject::Create("GameController");
    controller->SetActive(false);
    auto* game = controller->AddComponent<GameController>();
    game->levelDatabase = database_;
    game->gameConfigurations = AssetDatabase::Load<GameConfigurations>("config/game_configurations");
    game->SetEnabled(false);  // its data only: no start-up flow
    controller->SetActive(true);

    LevelPoolHandler::InitPools();
    level_ = Largest();
    LevelController::InitLevel(level_);
    engine_->Step(kFrame);
  }
  ~LayoutScene() {
    LevelController::InitLevelWithLogo(nullptr);
    engine_.reset();
    AssetDatabase::UnloadAll();
    LevelPoolHandler::obstaclePools.clear();
    LevelPoolHandler::movablePools.clear();
    LevelObjectsSpawner::movables.clear();
    LevelObjectsSpawner::obstacles.clear();
  }

  Engine& engine() { return *engine_; }
  const Level* level() const { return level_; }
  int Objects() const { return level_ ? level_->ObstaclesCount() + level_->MovableObjectsCount() : 0; }

 private:
  const Level* Largest() const {
    const Level* best = nullptr;
    for (int i = 0; i < database_->LevelsCount(); ++i) {
      const Level* l = database_->GetLevel(i);
      if (l && (!best || l->ObstaclesCount() + l->MovableObjectsCount() >
                             best->ObstaclesCount() + best->MovableObjectsCount()))
        best = l;
    }
    return best;
  }

  static void MakePreviewSlots() {
    GameObject* canvas = GameObject::Create("GameCanvas");
    canvas->AddComponent<ui::Canvas>();
    auto child = [](const std::string& name, GameObject* parent) {
      GameObject* o = GameObject::Create(name);
      o->transform().SetParent(&parent->transform(), false);
      o->AddComponent<ui::RectTransform>();
      return o;
    };
    GameObject* panel = child("CarsPanel", canvas);
    child("CarslCanvasBackground", canvas);
    for (int k = 1; k <= 3; ++k) {
      const std::string slot = std::to_string(k);
      GameObject* pan = child("Pan" + slot, panel);
      GameObject* holder = GameObject::Create("Car" + slot + "F");
      holder->transform().SetParent(&pan->transform(), false);
      child("Car" + slot + "F_text", pan)->AddComponent<ui::Text>();
    }
  }

  BenchAssets assets_;
  std::unique_ptr<Engine> engine_;
  LevelDatabase* database_ = nullptr;
  const Level* level_ = nullptr;
};

/// One layout of the level from warm pools (as the level controller's InitLevel does).
void BM_LayoutLevel(benchmark::State& state) {
  LayoutScene scene(state.range(0) != 0);
  long allocations = 0;
  long layouts = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    LevelController::InitLevel(scene.level());
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++layouts;
    state.PauseTiming();
    scene.engine().Step(kFrame);  // the last layout's goal previews are destroyed at the frame's end
    state.ResumeTiming();
  }
  state.counters["objects"] = scene.Objects();
  state.counters["allocs_per_layout"] = layouts ? static_cast<double>(allocations) / static_cast<double>(layouts) : 0;
}
BENCHMARK(BM_LayoutLevel)->Arg(0)->Arg(1)->ArgName("crowded")->Unit(benchmark::kMicrosecond);

/// One frame with one fixed step of the laid-out level while one car drives
/// (the last car of the level; in the crowded lot it has a free road).
void BM_FixedStepOneCarMoving(benchmark::State& state) {
  LayoutScene scene(state.range(0) != 0);
  const int index = LevelObjectsSpawner::MovablesCount() - 1;
  MovableController* car = LevelObjectsSpawner::GetCar(index);
  if (!car) {
    state.SkipWithError("the level has no car");
    return;
  }
  const MovableObjectData record = scene.level()->GetMovableObject(index);
  auto launch = [&] {
    car->Init(record);
    scene.engine().Step(kFrame);
    car->TryMove(Vector2(0.0f, 60.0f));  // a drag down the screen: towards -z
    scene.engine().Step(Time::fixedDeltaTime());
  };
  launch();
  long allocations = 0;
  long steps = 0;
  for (auto _ : state) {
    if (!car->isMoving || car->Position().z < -30.0f) {
      state.PauseTiming();
      launch();
      state.ResumeTiming();
    }
    const long before = gAllocations.load(std::memory_order_relaxed);
    scene.engine().Step(Time::fixedDeltaTime());
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++steps;
  }
  state.counters["objects"] = scene.Objects();
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
}
BENCHMARK(BM_FixedStepOneCarMoving)->Arg(0)->Arg(1)->ArgName("crowded")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
