// TweenCaseTransfomLookAt: reads and writes its property.
#include "game/core/animation/tween_case_transfom_look_at.h"

// Aims a transform at a moving point, which Invoke blends from the transform's own position at
// construction to the result point.
TweenCaseTransfomLookAt::TweenCaseTransfomLookAt(engine::Transform* tweenObject_, const engine::Vector3& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->position();
}

void TweenCaseTransfomLookAt::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomLookAt::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomLookAt::Apply(const engine::Vector3& value) {
  engine::Transform* t = Target();
  if (!t) return;
  // The blended value is a point to face; the position itself is not set.
  t->LookAt(value);
}
