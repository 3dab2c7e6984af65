// Frame time. Scaled time stops when the time scale is exactly 0; unscaled
// time always runs. Inside a fixed step, deltaTime() reads the fixed step.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return inFixedStep_ ? fixedUnscaledDeltaTime() : unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0001f ? dt : 0.0001f; }
  /// Real seconds that one fixed step spans at the current time scale.
  static float fixedUnscaledDeltaTime() { return timeScale_ > 0.0f ? fixedDeltaTime_ / timeScale_ : fixedDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  /// Scaled seconds since start (the fixed-step clock inside a fixed step).
  static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
  /// Unscaled seconds since start, advanced per frame.
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  /// Real seconds since start (the same clock as unscaledTime, per frame).
  static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
  static double realtimeAsDouble() { return unscaledTime_; }
  static int frameCount() { return static_cast<int>(frameCount_); }
  static uint64_t fixedStepCount() { return fixedStepCount_; }
  static bool inFixedTimeStep() { return inFixedStep_; }
  /// The longest frame the clock accepts; longer hitches are clamped.
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }

 private:
  friend class Engine;
  static void Reset();

  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1.0f;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline double time_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline uint64_t frameCount_ = 0;
  static inline uint64_t fixedStepCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
