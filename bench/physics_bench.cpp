// One fixed-step detection on a 15 x 15 lot of 80 colliders (parked cars,
// obstacles, road triggers, props) with one car moving: time per step and
// heap allocations per step in steady state (the goal is zero), counting
// both operator new and Bullet's own allocator. Also the two queries the
// game makes (a ray across the lot, the barrier's overlap box).
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"

namespace {

void* CountedMalloc(size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void CountedFree(void* p) { std::free(p); }

// Bullet allocates through its own hook, not operator new: route it through the counter
// before anything is made.
const bool gBulletCounted = (btAlignedAllocSetCustom(CountedMalloc, CountedFree), true);
}  // namespace

using namespace engine;

namespace {

constexpr int kCars = 8, kObstacles = 9, kExplosives = 15, kProps = 13;

/// Counts contacts the way a game component would react to them: no allocation.
class ContactCounter : public Component {
  ENGINE_OBJECT(ContactCounter)
 public:
  void OnCollisionEnter(const Collision& c) override { contacts += c.contactCount > 0 ? 1 : 0; }
  void OnTriggerEnter(Collider&) override { ++triggers; }
  int contacts = 0;
  int triggers = 0;
};

GameObject* MakeBox(const char* name, Vector3 position, Vector3 size, int layer, bool trigger, bool body) {
  GameObject* o = GameObject::Create(name);
  o->SetLayer(layer);
  o->transform().SetPosition(position);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  if (body) o->AddComponent<Rigidbody>()->isKinematic = true;
  o->AddComponent<ContactCounter>();
  return o;
}

/// The lot: 56 parked cars in 14 columns (column 7 is a free lane), a row of 14
/// obstacles (2 explosive), 4 road triggers, 5 props beside the lot, and the moving car.
struct Lot {
  GameObject* mover = nullptr;
  int colliders = 0;

  Lot() {
    const float rows[] = {1, 3, 6, 8};  // cars 2 long: two pairs of rows end to end
    for (int x = 0; x < 15; ++x) {
      if (x == 7) continue;
      for (float z : rows) Add(MakeBox("Parked", {x + 0.5f, 0.5f, z}, {1, 1, 2}, kCars, false, true));
      Add(MakeBox("Obstacle", {x + 0.5f, 0.5f, 10.5f}, {1, 1, 1}, x % 6 == 0 ? kExplosives : kObstacles, false, false));
    }
    Add(MakeBox("TopRoad", {7.5f, 0.5f, 15.5f}, {15, 1, 1}, 0, true, false));
    Add(MakeBox("RightRoad", {15.5f, 0.5f, 7.5f}, {1, 1, 15}, 0, true, false));
    Add(MakeBox("BottomRoad", {7.5f, 0.5f, -0.5f}, {15, 1, 1}, 0, true, false));
    Add(MakeBox("LeftRoad", {-0.5f, 0.5f, 7.5f}, {1, 1, 15}, 0, true, false));
    for (int i = 0; i < 5; ++i) Add(MakeBox("Prop", {-3.0f, 0.5f, 3.0f * i}, {1, 2, 1}, kProps, false, false));
    mover = MakeBox("Mover", {7.5f, 0.5f, 1}, {1, 1, 2}, kCars, false, true);
    Add(mover);
  }
  void Add(GameObject*) { ++colliders; }
};

EngineConfig ManualClock() {
  EngineConfig config;
  config.manualClock = true;
  return config;
}

/// Runs `step` once per iteration after a warm-up and reports time and allocations per step.
template <class F>
void RunSteps(benchmark::State& state, PhysicsSystem& physics, int colliders, F&& step) {
  for (int i = 0; i < 200; ++i) step();  // warm up: every list at its size
  long before = gAllocations.load();
  long steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
  }
  long allocs = gAllocations.load() - before;
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocs) / static_cast<double>(steps) : 0.0;
  state.counters["colliders"] = colliders;
  benchmark::DoNotOptimize(physics.colliderCount());
}

// The swiped car drives up and down the free lane at 20 units/s, touching its side
// neighbours (never overlapping them): the common case, no events.
void BM_FixedStepWithOneCarDrivingALane(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine eng(ManualClock());
  InstallPhysics(eng);
  Lot lot;
  PhysicsSystem& physics = *eng.GetSystem<PhysicsSystem>();
  float dir = 1.0f;
  RunSteps(state, physics, lot.colliders, [&] {
    Vector3 p = lot.mover->transform().position();
    p.z += 0.4f * dir;
    if (p.z > 13.0f || p.z < 1.0f) dir = -dir;
    lot.mover->transform().SetPosition(p);
    physics.OnFixedStep();
  });
}
BENCHMARK(BM_FixedStepWithOneCarDrivingALane)->Unit(benchmark::kMicrosecond);

// The car bumps into a parked neighbour and backs off every other step: a contact
// enter is found and delivered to both objects every second step.
void BM_FixedStepWithOneCarBumpingItsNeighbour(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine eng(ManualClock());
  InstallPhysics(eng);
  Lot lot;
  PhysicsSystem& physics = *eng.GetSystem<PhysicsSystem>();
  bool in = false;
  RunSteps(state, physics, lot.colliders, [&] {
    // A tenth of a unit into the car on its right (x 8..9), then back to touching it.
    in = !in;
    lot.mover->transform().SetPosition({in ? 7.6f : 7.5f, 0.5f, 1});
    physics.OnFixedStep();
  });
  state.counters["contacts"] = lot.mover->GetComponent<ContactCounter>()->contacts;
}
BENCHMARK(BM_FixedStepWithOneCarBumpingItsNeighbour)->Unit(benchmark::kMicrosecond);

// A prop tap: a ray from the camera down across the lot, props only (mask 8192).
void BM_RaycastAcrossTheLot(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine eng(ManualClock());
  InstallPhysics(eng);
  Lot lot;
  PhysicsSystem& physics = *eng.GetSystem<PhysicsSystem>();
  const Ray ray({7.5f, 20, -12}, Vector3{-10.5f, 0.5f, 18} - Vector3{7.5f, 20, -12});
  int hits = 0;
  RunSteps(state, physics, lot.colliders, [&] {
    RaycastHit hit;
    hits += Physics::Raycast(ray, hit, 200.0f, LayerMask::Of(kProps)) ? 1 : 0;
  });
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAcrossTheLot)->Unit(benchmark::kMicrosecond);

// The moving barrier's poll: an oriented box against the cars (mask 256).
void BM_OverlapBoxForCars(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine eng(ManualClock());
  InstallPhysics(eng);
  Lot lot;
  PhysicsSystem& physics = *eng.GetSystem<PhysicsSystem>();
  std::vector<Collider*> found;
  found.reserve(16);
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  RunSteps(state, physics, lot.colliders, [&] {
    Physics::OverlapBox({7.5f, 0.5f, 3}, {1, 0.5f, 0.5f}, turned, LayerMask::Of(kCars), found);
  });
  benchmark::DoNotOptimize(found.size());
}
BENCHMARK(BM_OverlapBoxForCars)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
