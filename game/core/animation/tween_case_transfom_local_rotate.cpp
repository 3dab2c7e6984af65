// TweenCaseTransfomLocalRotate: reads and writes its property.
#include "game/core/animation/tween_case_transfom_local_rotate.h"

// Turns a transform relative to its parent, blending quaternions from the local rotation captured
// at construction to the result.
TweenCaseTransfomLocalRotate::TweenCaseTransfomLocalRotate(engine::Transform* tweenObject_,
                                                           const engine::Quaternion& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localRotation();
}

void TweenCaseTransfomLocalRotate::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

// Sets the result rotation without blending, so the final pose is exact even if the last Invoke
// stopped short or overshot.
void TweenCaseTransfomLocalRotate::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomLocalRotate::Apply(const engine::Quaternion& value) {
  engine::Transform* t = Target();
  if (!t) return;
  t->SetLocalRotation(value);
}
