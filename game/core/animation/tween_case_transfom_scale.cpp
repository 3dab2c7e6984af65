// TweenCaseTransfomScale: reads and writes its property.
#include "game/core/animation/tween_case_transfom_scale.h"

// Blends the whole local scale from the value read at construction to the result. Every write goes
// through Apply, which asks for the target again and does nothing once it is null.
TweenCaseTransfomScale::TweenCaseTransfomScale(engine::Transform* tweenObject_, const engine::Vector3& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localScale();
}

void TweenCaseTransfomScale::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomScale::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomScale::Apply(const engine::Vector3& value) {
  engine::Transform* t = Target();
  if (!t) return;
  t->SetLocalScale(value);
}
