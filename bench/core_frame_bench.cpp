// One frame of a scene of 500 objects with 3 components each: time per frame
// and heap allocations per frame in steady state (the goal is zero).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/core.h"

#include "alloc_counter.h"

using namespace engine;

namespace {

// Times one engine step over 500 objects whose three components exercise Update, FixedUpdate and
// LateUpdate. Some objects also run the Blink coroutine, so timed waits are part of the measured
// frame. Allocations are counted only after the warm-up steps.
class Spinner : public Component {
  ENGINE_OBJECT(Spinner)
 public:
  void Update() override { transform().Rotate({0, 90.0f * Time::deltaTime(), 0}); }
};

class Mover : public Component {
  ENGINE_OBJECT(Mover)
 public:
  void FixedUpdate() override {
    Vector3 p = transform().localPosition();
    p.x += 0.01f * dir;
    if (p.x > 5 || p.x < -5) dir = -dir;
    transform().SetLocalPosition(p);
  }
  float dir = 1.0f;
};

class Follower : public Component {
  ENGINE_OBJECT(Follower)
 public:
  void LateUpdate() override { sum += transform().position().x; }
  float sum = 0.0f;
};

Routine Blink(Ref<Component> c) {
  for (;;) {
    co_await WaitForSeconds(0.1f);
    // Writes the flag back unchanged, so the scene keeps its state; c is tested again after every
    // wait.
    if (c) c->SetEnabled(c->enabled());
  }
}

void BM_FrameOf500ObjectsWith3Components(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  EngineConfig config;
  config.manualClock = true;
  Engine eng(config);
  for (int i = 0; i < 500; ++i) {
    GameObject* o = GameObject::Create("Object");
    // Lays the objects out in 25 columns and 20 rows: i = 37 gives x = 12, z = 1.
    o->transform().SetPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
    o->AddComponent<Spinner>();
    o->AddComponent<Mover>();
    auto* f = o->AddComponent<Follower>();
    // Every tenth object gets a coroutine, 50 in all.
    if (i % 10 == 0) f->StartCoroutine(Blink(Ref<Component>(f)));
  }
  for (int i = 0; i < 120; ++i) eng.Step(1.0f / 60.0f);  // warm up: every list at its size
  long before = gAllocations.load();
  long frames = 0;
  for (auto _ : state) {
    eng.Step(1.0f / 60.0f);
    ++frames;
  }
  long allocs = gAllocations.load() - before;
  // Avoids dividing by zero if no frame was timed.
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
  state.counters["objects"] = 500;
}
BENCHMARK(BM_FrameOf500ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
