// Animators per frame: time per advance of one animator with four curves
// and two events per loop, and a whole frame of 200 such animators.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/animator/animator.h"
#include "engine/core/core.h"

using namespace engine;

namespace {
// Measures animators by timing a single Advance call and a whole engine step with 200 of them, and
// counts heap allocations in both cases. MakeController builds the clip and its controller,
// MakeOne attaches that controller to a new object, and Tick receives the clip's events. Both
// benchmarks warm up before reading gAllocations, so allocations made during set-up stay out of
// the count.
class Tick : public Component {
  ENGINE_OBJECT(Tick)
 public:
  // The clip's events refer to this registered name, "Tick", not to the C++ name Hit; the two
  // strings must match.
  static void Reflect(TypeBuilder<Tick>& t) { t.Method("Tick", &Tick::Hit); }
  void Hit() { ++n; }
  int n = 0;
};

AnimatorController* MakeController() {
  auto clip = std::make_unique<AnimationClip>();
  clip->AddCurve("", "localScale.x", {{0, 1}, {0.25f, 1.2f}, {0.5f, 1}}, ClipInterpolation::Smooth);
  clip->AddCurve("", "localScale.y", {{0, 1}, {0.25f, 1.2f}, {0.5f, 1}}, ClipInterpolation::Smooth);
  clip->AddCurve("", "localEulerAngles.z", {{0, 0}, {0.5f, 90}});
  // "Child" must equal the name MakeOne gives the child object.
  clip->AddCurve("Child", "localPosition.y", {{0, 0}, {0.5f, 1}});
  clip->AddEvent(0.1f, "Tick");
  clip->AddEvent(0.3f, "Tick");
  auto* c = static_cast<AnimationClip*>(AssetDatabase::Add("bench_clip", std::move(clip)));
  auto ctrl = std::make_unique<AnimatorController>();
  ctrl->AddState("Wave", c, true);
  ctrl->Rebuild();
  return static_cast<AnimatorController*>(AssetDatabase::Add("bench_ctrl", std::move(ctrl)));
}

Animator* MakeOne(AnimatorController* c) {
  GameObject* o = GameObject::Create("o");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&o->transform(), false);
  o->AddComponent<Tick>();
  auto* a = o->AddComponent<Animator>();
  a->SetController(c);
  return a;
}

void BM_AdvanceOneAnimator(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  EngineConfig cfg; cfg.manualClock = true;
  Engine engine(cfg);
  InstallAnimator(engine);
  Animator* a = MakeOne(MakeController());
  // 100 steps of 1/60 s cover about 1.67 s, more than three passes of the 0.5 s curves.
  for (int i = 0; i < 100; ++i) a->Advance(1.0f / 60.0f);
  long before = gAllocations.load();
  for (auto _ : state) a->Advance(1.0f / 60.0f);
  // A total over all iterations, unlike the per-frame figure of the other benchmark.
  state.counters["allocs"] = static_cast<double>(gAllocations.load() - before);
}
BENCHMARK(BM_AdvanceOneAnimator);

void BM_FrameOf200Animators(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  EngineConfig cfg; cfg.manualClock = true;
  Engine engine(cfg);
  InstallAnimator(engine);
  AnimatorController* c = MakeController();
  for (int i = 0; i < 200; ++i) MakeOne(c);
  engine.StepFrames(60, 1.0f / 60.0f);
  long before = gAllocations.load();
  long frames = 0;
  for (auto _ : state) { engine.Step(1.0f / 60.0f); ++frames; }
  state.counters["allocs/frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameOf200Animators);
}  // namespace
BENCHMARK_MAIN();
