// TweenCaseFunction: the base of the tween cases that animate one property of
// one engine object (a transform, an image, a canvas group...). It holds the
// target through a weak handle, the value read when the case was made and the
// value to reach; each kind reads its property in its constructor and writes
// it in Invoke (eased, unclamped) and DefaultComplete (the result value).
//
// A transform is not an engine object of its own, so a transform target is
// held through its scene object. Validate fails as soon as the target is gone
// (its object destroyed, or a component target removed), so the runner kills
// the case at its next tick without running its completion callback; an
// inactive target keeps animating.
#pragma once

#include <type_traits>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "game/core/tween/tween_case.h"

template <class TBaseObject, class TValue>
class TweenCaseFunction : public TweenCase {
 public:
  static constexpr bool kTransformTarget = std::is_same_v<TBaseObject, engine::Transform>;
  /// What holds the target: its scene object for a transform, the component itself otherwise.
  using TargetHandle = std::conditional_t<kTransformTarget, engine::Ref<engine::GameObject>, engine::Ref<TBaseObject>>;

  /// Stores the target and its scene object (the case's owner); kinds then read the start value.
  TweenCaseFunction(TBaseObject* tweenObject_, TValue resultValue_)
      : tweenObject(MakeHandle(tweenObject_)), resultValue(resultValue_) {
    parentObject = engine::Ref<engine::GameObject>(tweenObject_ ? tweenObject_->gameObject() : nullptr);
  }

  /// True while the animated target still exists.
  bool Validate() override { return Target() != nullptr; }

  /// The target, or null once it is gone. Valid for the current call only.
  TBaseObject* Target() const {
    if constexpr (kTransformTarget) {
      engine::GameObject* o = tweenObject.Get();
      return o ? &o->transform() : nullptr;
    } else {
      return tweenObject.Get();
    }
  }

  TargetHandle tweenObject;
  TValue startValue{};
  TValue resultValue;

 protected:
  /// The eased fraction at the current progress; back and elastic curves leave 0..1.
  float Eased() const { return Interpolate(state); }

  /// a + (b - a) x e, NOT clamped. Rotations blend componentwise and are
  /// normalised, turning the short way round (an unclamped normalised lerp).
  static TValue Blend(const TValue& a, const TValue& b, float e) {
    if constexpr (std::is_same_v<TValue, engine::Quaternion>) {
      const float sign = engine::Quaternion::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
      return engine::Quaternion{a.x + (b.x * sign - a.x) * e, a.y + (b.y * sign - a.y) * e,
                                a.z + (b.z * sign - a.z) * e, a.w + (b.w * sign - a.w) * e}
          .Normalized();
    } else if constexpr (std::is_same_v<TValue, engine::Color>) {
      return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
    } else {
      return a + (b - a) * e;
    }
  }

 private:
  static TargetHandle MakeHandle(TBaseObject* target) {
    if constexpr (kTransformTarget)
      return engine::Ref<engine::GameObject>(target ? target->gameObject() : nullptr);
    else
      return engine::Ref<TBaseObject>(target);
  }
};
