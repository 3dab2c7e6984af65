// Level solver benchmark: the shipped level whose search needs the most
// states, solved from scratch on every iteration. Reports the states
// expanded per second and the memory the search holds at its end; and the
// same for the full exploration the generator runs on its candidates.
//   level_solver_bench [--benchmark_filter=Solve]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "tools/levels/board_loader.h"
#include "tools/levels/level_analyser.h"
#include "tools/levels/solver.h"

namespace {

struct Hardest {
  std::string name;
  levels::Board board;
  uint64_t states = 0;
};

Hardest hardest;

/// Solves every shipped level once and keeps the one with the largest search.
bool FindHardest() {
  auto* db = engine::AssetDatabase::Load<LevelDatabase>("levels/level_database");
  if (!db) return false;
  for (int i = 0; i < db->LevelsCount(); ++i) {
    const Level* level = db->GetLevel(i);
    if (!level) continue;
    levels::Board board = levels::BoardLoader::FromLevel(*level);
    levels::Solver::Result r = levels::Solver::Solve(board);
    if (r.outcome == levels::Solver::Outcome::Solved && r.statesExpanded > hardest.states)
      hardest = {level->name(), board, r.statesExpanded};
  }
  return hardest.states > 0;
}

void BM_SolveHardestLevel(benchmark::State& state) {
  levels::Solver::Result r;
  for (auto _ : state) {
    r = levels::Solver::Solve(hardest.board);
    benchmark::DoNotOptimize(r.optimal);
  }
  state.counters["states"] = static_cast<double>(r.statesExpanded);
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(r.statesExpanded), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB"] = static_cast<double>(r.bytesUsed) / 1e6;
  state.counters["bytes/state"] = static_cast<double>(r.bytesUsed) / static_cast<double>(r.statesStored);
  state.SetLabel(hardest.name + ", " + std::to_string(r.optimal) + " swipes, " +
                 std::to_string(hardest.board.cars.size()) + " cars");
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

void BM_AnalyseHardestLevel(benchmark::State& state) {
  levels::LevelAnalyser::Analysis a;
  for (auto _ : state) {
    a = levels::LevelAnalyser::Analyse(hardest.board, 50'000'000);
    benchmark::DoNotOptimize(a.deadEnds);
  }
  state.counters["states"] = static_cast<double>(a.reachable);
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(a.reachable), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB"] = static_cast<double>(a.bytesUsed) / 1e6;
  state.SetLabel(hardest.name + ", every reachable state");
}
BENCHMARK(BM_AnalyseHardestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine eng(config);
  engine::InstallPhysics(eng);
  engine::InstallAnimator(eng);
  engine::RenderOptions render;
  render.mode = engine::RenderMode::None;
  engine::InstallRendering(eng, render);
  engine::AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
  if (!FindHardest()) {
    std::fprintf(stderr, "no solvable level in the shipped database\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
