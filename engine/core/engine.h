// Engine: owns the world of scene objects and the platform systems, and runs
// the frame loop. One engine runs at a time; tests make one per test with a
// manual clock and step frames by hand.
//
// THE FRAME, top to bottom (Engine::Frame):
//    0. clock: frame count + 1; deltas from the real or the test clock,
//       clamped to Time::maximumDeltaTime(); scaled time advances
//       (not at all when the time scale is exactly 0)
//       systems: OnFrameStart (window and pointer events are read)
//    1. Start of every component that became enabled and active since
//       (execution order, then creation order)
//    2. 0..n fixed steps of Time::fixedDeltaTime() from an accumulator of
//       scaled time (at most kMaxFixedStepsPerFrame): per step,
//         FixedUpdate (execution order), systems: OnFixedStep (collision
//         detection and its trigger and contact callbacks), then routines
//         waiting for the fixed step
//    3. systems: OnInput (pointer and input events)
//    4. Update (execution order)
//    5. routines whose wait is over (next frame, seconds, real seconds,
//       another routine's end), in start order
//    6. delayed calls by name that are due, in due-time order, ties in
//       scheduling order
//    7. systems: OnAnimate (animators and their events)
//    8. LateUpdate (execution order)
//    9. systems: OnRender
//   10. routines waiting for the end of the frame
//   11. deferred destruction; a requested scene load
//       systems: OnFrameEnd (audio)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

/// A platform module plugged into the frame (physics, input, rendering, audio...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrameStart() {}
  virtual void OnFixedStep() {}
  virtual void OnInput() {}
  virtual void OnAnimate() {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
  /// The scene's objects were destroyed for a scene load.
  virtual void OnSceneUnloaded() {}
};

struct EngineConfig {
  /// Tests set every delta through Step(); no real clock, no pacing.
  bool manualClock = false;
  /// Seed of the random numbers (tests need repeatable runs).
  uint64_t randomSeed = 0x5EED1234ull;
};

class Engine {
 public:
  static constexpr int kMaxFixedStepsPerFrame = 8;

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  World& GetWorld() { return world_; }
  RoutineScheduler& Routines() { return world_.Routines(); }

  /// Adds a system; systems run in the order added.
  template <class T, class... A>
  T& AddSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  /// Runs one frame of `dt` seconds (the test clock).
  void Step(float dt);
  /// Runs `count` frames of `dt` seconds each.
  void StepFrames(int count, float dt);
  /// Runs one frame on the real clock, paced to the target frame rate.
  void Tick();

  /// The application gains or loses focus (saves the settings on loss).
  void SetApplicationFocus(bool focus);
  void SetApplicationPause(bool paused);
  /// Called by the scene manager after it destroyed the scene's objects.
  void NotifySceneUnloaded();

 private:
  void Frame(double dt);
  void RunFixedSteps();

  World world_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  EngineConfig config_;
  double fixedAccumulator_ = 0.0;
  double lastTick_ = -1.0;
};

}  // namespace engine
