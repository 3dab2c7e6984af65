// Benchmarks of the tween runner: one tick of each update list with 300 live
// cases, and a tick in which 300 calls complete and start their successors. Every heap allocation is counted through the global operator
// new below; the goal is zero per tick ("allocs_per_tick"). "per_case" is the
// time of one tick divided by the live cases.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/core/core.h"
#include "game/core/tween/tween.h"

namespace {

// Allocations are counted only while a benchmark measures.
bool gCounting = false;
long long gAllocations = 0;

void* CountedAlloc(std::size_t size)
{
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t alignment)
{
    if (gCounting) ++gAllocations;
    const std::size_t a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr int kLiveCases = 300;
// Long enough that no case completes while a benchmark runs.
constexpr float kNeverEnds = 1.0e9f;

// An engine on a manual clock with the runner stood up as the start-up
// module does, each list sized for the cases the benchmark keeps live.
class RunnerScene {
public:
    RunnerScene()
    {
        dataDir_ = std::filesystem::temp_directory_path() / "carpark-tween-bench";
        std::filesystem::create_directories(dataDir_);
        engine::Application::SetPersistentDataPath(dataDir_);
        engine::EngineConfig config;
        config.manualClock = true;
        engine_ = std::make_unique<engine::Engine>(config);
        runner_ = engine::GameObject::Create("Tween")->AddComponent<Tween>();
        runner_->Init(kLiveCases, kLiveCases, kLiveCases, false);
        engine_->Step(1.0f / 60.0f);  // the runner's Start; frame times are set
    }
    ~RunnerScene()
    {
        runner_->Init(0, 0, 0, false);  // drop the cases while the engine lives
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    Tween& runner() { return *runner_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    Tween* runner_ = nullptr;
};

// One tick of the list `type` by the callback that walks it.
void TickList(Tween& runner, TweenType type)
{
    switch (type) {
    case TweenType::Update: runner.Update(); break;
    case TweenType::Fixed: runner.FixedUpdate(); break;
    case TweenType::Late: runner.LateUpdate(); break;
    }
}

void Measure(benchmark::State& state, Tween& runner, TweenType type)
{
    gAllocations = 0;
    gCounting = true;
    for (auto _ : state) TickList(runner, type);
    gCounting = false;
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(gAllocations), benchmark::Counter::kAvgIterations);
    state.counters["per_case"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLiveCases,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 300 float animations with an easing and a value callback, as a screen's
// fades and moves would be.
void BM_TickFloatCases(benchmark::State& state)
{
    const auto type = static_cast<TweenType>(state.range(0));
    RunnerScene scene;
    float sink[kLiveCases] = {};
    for (int i = 0; i < kLiveCases; ++i) {
        float* target = &sink[i];
        Tween::DoFloat(0.0f, 1.0f, kNeverEnds, [target](float v) { *target = v; }, false, type)
            ->SetEasing(Ease::Type::QuadOut);
    }
    Measure(state, scene.runner(), type);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TickFloatCases)->ArgName("list")->Arg(0)->Arg(1)->Arg(2);

// 300 waiting next-frame calls: the cost of checking a pending call.
void BM_TickWaitingNextFrames(benchmark::State& state)
{
    RunnerScene scene;
    for (int i = 0; i < kLiveCases; ++i) Tween::NextFrame([] {}, 1 << 30);
    Measure(state, scene.runner(), TweenType::Update);
}
BENCHMARK(BM_TickWaitingNextFrames);

// Every tick, 300 next-frame calls complete and each starts its successor
// for the next tick from its callback. Covers start, completion, removal and
// the compaction of the whole list: recycled case storage keeps it off the heap.
struct Relay {
    void Fire()
    {
        ++fired;
        Tween::NextFrame([this] { Fire(); }, 1);
    }
    long long fired = 0;
};

void BM_TickCompletingCalls(benchmark::State& state)
{
    RunnerScene scene;
    // Twice the cases' room: a callback's successor is added before its
    // predecessor leaves at the end of the tick.
    scene.runner().Init(2 * kLiveCases, 0, 0, false);
    Relay relay;
    for (int i = 0; i < kLiveCases; ++i) Tween::NextFrame([&relay] { relay.Fire(); }, 1);
    for (int warm = 0; warm < 4; ++warm) scene.runner().Update();  // the free lists fill once
    Measure(state, scene.runner(), TweenType::Update);
    if (relay.fired != (state.iterations() + 4) * kLiveCases) state.SkipWithError("calls were lost");
}
BENCHMARK(BM_TickCompletingCalls);

}  // namespace

BENCHMARK_MAIN();
