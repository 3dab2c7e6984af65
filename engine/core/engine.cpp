// The frame loop; the order is documented in engine.h.
#include "engine/core/engine.h"

#include <cassert>
#include <chrono>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Runs the frame loop over the world and the registered systems. Tick measures real time, sleeping
// if a target rate is set, while Step takes the time from the caller; both end in Frame, which
// runs the phases in a fixed order. Frame caps and scales the time and adds it to an accumulator
// that RunFixedSteps spends in equal steps. The clock is static, so a new Engine resets it, and
// one Engine may exist at a time.
Engine* gEngine = nullptr;

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void Time::Reset() {
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1.0f;
  maximumDeltaTime_ = 1.0f / 3.0f;
  time_ = fixedTime_ = unscaledTime_ = 0.0;
  frameCount_ = 0;
  fixedStepCount_ = 0;
  inFixedStep_ = false;
}

Engine::Engine(EngineConfig config) : config_(config) {
  assert(!gEngine && "only one Engine at a time");
  gEngine = this;
  Time::Reset();
  Random::InitState(config.randomSeed);
  SceneManager::Reset();
  Application::ClearQuitRequest();
}

Engine::~Engine() {
  // The world is destroyed while the systems and Current() still exist, so callbacks run by the
  // destruction can reach them.
  PlayerPrefs::Save();
  world_.DestroyAll();
  systems_.clear();
  gEngine = nullptr;
}

Engine* Engine::Current() { return gEngine; }

void Engine::Step(float dt) { Frame(dt < 0.0f ? 0.0 : dt); }

void Engine::StepFrames(int count, float dt) {
  for (int i = 0; i < count; ++i) Step(dt);
}

void Engine::Tick() {
  double now = Now();
  // The first tick has no predecessor, so it pretends that a sixtieth of a second has passed.
  if (lastTick_ < 0.0) lastTick_ = now - 1.0 / 60.0;
  int fps = Application::targetFrameRate();
  if (fps > 0 && Application::vSyncCount() == 0) {
    double frameTime = 1.0 / fps;
    // At 30 fps a frame lasts 33.3 ms; if 10 ms have passed since the last tick, this waits 23.3
    // ms.
    double wait = lastTick_ + frameTime - now;
    if (wait > 0.0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      // Sleeping may overshoot, so the clock is read again to measure the true frame time.
      now = Now();
    }
  }
  double dt = now - lastTick_;
  lastTick_ = now;
  Frame(dt);
}

void Engine::RunFixedSteps() {
  const double step = Time::fixedDeltaTime_;
  int steps = 0;
  // The small tolerance keeps rounding from delaying a due step. With steps of 0.02, an
  // accumulator of 0.05 runs two and carries 0.01 to the next frame.
  while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    Time::fixedTime_ += step;
    ++Time::fixedStepCount_;
    Time::inFixedStep_ = true;
    world_.RunFixedUpdate();
    for (auto& s : systems_) s->OnFixedStep();
    world_.Routines().ResumeFixedWaits();
    Time::inFixedStep_ = false;
  }
  // Without this, a frame that hits the step limit would hand its debt to the next one, which
  // could fall further behind.
  if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ >= step) fixedAccumulator_ = 0.0;  // drop the backlog
}

void Engine::Frame(double rawDt) {
  // 0. Clock.
  double dt = rawDt > Time::maximumDeltaTime_ ? Time::maximumDeltaTime_ : rawDt;
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = static_cast<float>(dt);
  Time::unscaledTime_ += dt;
  // The cap applies before scaling: 0.5 s at time scale 0.5 is cut to 0.333 and advances scaled
  // time by 0.167. At scale 0 fixed steps gain no time, while unscaled time goes on.
  double scaled = dt * Time::timeScale_;
  Time::deltaTime_ = static_cast<float>(scaled);
  Time::time_ += scaled;
  fixedAccumulator_ += scaled;
  for (auto& s : systems_) s->OnFrameStart();
  // 1. First-frame callbacks.
  world_.RunStarts();
  // 2. Fixed steps with collision detection.
  RunFixedSteps();
  // 3. Input.
  for (auto& s : systems_) s->OnInput();
  // 4. Update.
  world_.RunUpdate();
  // 5. Routines.
  world_.Routines().ResumeFrameWaits();
  // 6. Delayed calls.
  world_.Invokes().RunDue(Time::time_ + 1e-5, Time::frameCount_);  // slack for float rounding
  // 7. Animators.
  for (auto& s : systems_) s->OnAnimate();
  // 8. LateUpdate.
  world_.RunLateUpdate();
  // 9. Rendering.
  for (auto& s : systems_) s->OnRender();
  // 10. End of frame.
  world_.Routines().ResumeEndOfFrame();
  // 11. Deferred destruction, scene change, audio.
  world_.FlushDestroyed();
  SceneManager::ProcessPending(Time::frameCount());
  for (auto& s : systems_) s->OnFrameEnd();
}

void Engine::SetApplicationFocus(bool focus) {
  world_.SendApplicationFocus(focus);
  // Saved after the callbacks, so preferences they change are included.
  if (!focus) PlayerPrefs::Save();
}

void Engine::SetApplicationPause(bool paused) {
  world_.SendApplicationPause(paused);
  if (paused) PlayerPrefs::Save();
}

void Engine::NotifySceneUnloaded() {
  for (auto& s : systems_) s->OnSceneUnloaded();
}

}  // namespace engine
