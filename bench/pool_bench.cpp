// Object pools in steady state: taking every copy of a pool that has grown
// to its working size and giving them all back, as a level lays out and
// clears its cars. Time per round and heap allocations per round (the goal
// is zero once the pool has grown).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/core/scene_file.h"
#include "game/core/pool/pool.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/pool/pool_settings.h"
#include "game/core/pool/pooled_object_settings.h"

#include "alloc_counter.h"

using namespace engine;

namespace {

constexpr int kCopies = 60;

/// One round: `kCopies` hand-outs (each placed, some under a parent), then everything back.
void Round(Pool& pool, Transform* lot, bool reParent) {
  for (int i = 0; i < kCopies; ++i) {
    if (reParent) {
      PooledObjectSettings settings(true, false);
      settings.SetParrent(lot).SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(-i / 10)});
      benchmark::DoNotOptimize(pool.GetPooledObject(settings));
    } else {
      benchmark::DoNotOptimize(pool.GetPooledObject(Vector3{static_cast<float>(i), 0, 0}, true));
    }
  }
  pool.ReturnToPoolEverything(reParent);
}

void BM_PoolTakeAllAndReturn(benchmark::State& state) {
  const bool reParent = state.range(0) != 0;
  Log::SetEchoToStderr(false);
  EngineConfig config;
  config.manualClock = true;
  Engine eng(config);
  GameObject::Create("Pools")->AddComponent<PoolManager>();
  GameObject* container = GameObject::Create("Container");
  GameObject* lot = GameObject::Create("Lot");
  GameObject* car = SceneFile::BuildTemplate(nlohmann::json{{"name", "Car"}}, "bench");
  // Starts small, as the level pools do, and grows to the working size in the warm-up.
  auto pool = PoolManager::AddPool(PoolSettings("Cars", car, 5, true, &container->transform()));
  for (int i = 0; i < 3; ++i) Round(*pool, &lot->transform(), reParent);
  eng.Step(1.0f / 60.0f);

  const long before = gAllocations.load();
  long rounds = 0;
  for (auto _ : state) {
    Round(*pool, &lot->transform(), reParent);
    ++rounds;
  }
  const long allocs = gAllocations.load() - before;
  state.counters["allocs_per_round"] = rounds ? static_cast<double>(allocs) / static_cast<double>(rounds) : 0.0;
  state.counters["copies"] = static_cast<double>(pool->PooledObjects().size());
}
BENCHMARK(BM_PoolTakeAllAndReturn)->Arg(0)->Arg(1)->ArgName("reparent")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
