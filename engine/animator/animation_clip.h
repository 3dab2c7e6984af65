// AnimationClip: a data asset of curves over time and events at clip times.
// In data files:
//   {"type": "AnimationClip", "length": 0.5,
//    "curves": [<ClipCurve>...],
//    "events": [{"time": 0.5, "function": "OffScreen", "argument": 2}]}
// Without a "length" (or with one of 0) the clip lasts until its last key or
// event. An event calls the method registered under `function` (TypeBuilder
// Method) on every component of the animator's object that has one.
// Clips are shared by every animator that plays them and never change after
// loading.
#pragma once

#include <string>
#include <vector>

#include "engine/animator/clip_curve.h"
#include "engine/core/asset.h"

namespace engine {

/// The optional argument of an animation event.
struct ClipEventArgument {
  MethodArg value;
};

struct ClipEvent {
  ENGINE_STRUCT(ClipEvent)
  static void Reflect(TypeBuilder<ClipEvent>& t);

  float time = 0.0f;
  std::string function;
  ClipEventArgument argument;
};

class AnimationClip : public Asset {
  ENGINE_OBJECT(AnimationClip)

 public:
  static void Reflect(TypeBuilder<AnimationClip>& t);

  /// Sorts keys and events, fills the length and reports broken curves.
  void OnLoaded() override;

  float length() const { return length_; }
  const std::vector<ClipCurve>& curves() const { return curves_; }
  /// Sorted by time.
  const std::vector<ClipEvent>& events() const { return events_; }

  // --- Building clips in code (tests, generated content) ----------------------
  void SetLength(float seconds) { length_ = seconds; }
  ClipCurve& AddCurve(std::string path, std::string property, std::vector<ClipKey> keys,
                      ClipInterpolation interpolation = ClipInterpolation::Linear);
  void AddEvent(float time, std::string function, MethodArg argument = {});

 private:
  float length_ = 0.0f;
  std::vector<ClipCurve> curves_;
  std::vector<ClipEvent> events_;
};

}  // namespace engine
