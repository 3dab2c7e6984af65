// Clip loading and validation.
#include "engine/animator/animation_clip.h"

#include <algorithm>

#include "engine/animator/animated_property_registry.h"
#include "engine/animator/animator_codecs_internal.h"
#include "engine/core/log.h"

namespace engine {

// Makes clip data playable, whether it comes from a data file or is built in code. OnLoaded sorts,
// reports and repairs what was read, and derives a missing length from the last key or event.
// AddCurve and AddEvent keep the same order and extend the length one entry at a time, so a clip
// built with them needs no later pass. The animator relies on the events being sorted when it
// queues the ones it passes.
void ClipEvent::Reflect(TypeBuilder<ClipEvent>& t) {
  t.Field("time", &ClipEvent::time).Field("function", &ClipEvent::function).Field("argument", &ClipEvent::argument);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
  t.Field("length", &AnimationClip::length_)
      .Field("curves", &AnimationClip::curves_)
      .Field("events", &AnimationClip::events_);
}

void AnimationClip::OnLoaded() {
  const std::string where = "AnimationClip \"" + name() + "\": ";
  float last = 0.0f;
  for (size_t i = 0; i < curves_.size(); ++i) {
    ClipCurve& c = curves_[i];
    c.Prepare();
    if (!AnimatedPropertyRegistry::IsKnown(c.property))
      Log::Error(where + "curve " + std::to_string(i) + " animates the unknown property \"" + c.property +
                 "\"; it is ignored");
    // Prepare has to run before this point, because the last key counts as the latest one.
    if (c.keys.empty()) Log::Warning(where + "curve " + std::to_string(i) + " has no keys; it is ignored");
    else last = std::max(last, c.keys.back().time);
  }
  // The stable sort keeps events with equal times in file order, which is also the order they fire
  // in when played forward.
  std::stable_sort(events_.begin(), events_.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  for (const ClipEvent& e : events_) {
    if (e.function.empty()) Log::Error(where + "an event has no function name; it is ignored");
    last = std::max(last, e.time);
  }
  if (length_ < 0.0f) {
    Log::Error(where + "negative length; using the time of its last key or event");
    length_ = 0.0f;
  }
  // With the last key at 0.3 and the last event at 0.5, a length of 0 becomes 0.5. Since `last`
  // starts at 0, the length can't end up negative, which the clamp below needs.
  if (length_ == 0.0f) length_ = last;
  // Events outside the clip could never be passed; keep them at its edges.
  for (ClipEvent& e : events_)
    if (e.time < 0.0f || e.time > length_) {
      Log::Warning(where + "event \"" + e.function + "\" lies outside the clip; moved to its edge");
      e.time = std::clamp(e.time, 0.0f, length_);
    }
}

ClipCurve& AnimationClip::AddCurve(std::string path, std::string property, std::vector<ClipKey> keys,
                                   ClipInterpolation interpolation) {
  ClipCurve c;
  c.path = std::move(path);
  c.property = std::move(property);
  c.interpolation = interpolation;
  c.keys = std::move(keys);
  c.Prepare();
  if (!c.keys.empty()) length_ = std::max(length_, c.keys.back().time);
  curves_.push_back(std::move(c));
  // The reference points into the vector, so the next AddCurve may invalidate it.
  return curves_.back();
}

void AnimationClip::AddEvent(float time, std::string function, MethodArg argument) {
  ClipEvent e;
  e.time = time;
  e.function = std::move(function);
  e.argument.value = std::move(argument);
  length_ = std::max(length_, time);
  // upper_bound places a new event after those with the same time, matching the stable sort in
  // OnLoaded.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const ClipEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

}  // namespace engine
