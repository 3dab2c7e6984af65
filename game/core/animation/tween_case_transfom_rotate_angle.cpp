// TweenCaseTransfomRotateAngle: reads and writes its property.
#include "game/core/animation/tween_case_transfom_rotate_angle.h"

// Turns a transform in world space by blending the Euler angles captured at construction towards
// the result.
TweenCaseTransfomRotateAngle::TweenCaseTransfomRotateAngle(engine::Transform* tweenObject_,
                                                           const engine::Vector3& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->eulerAngles();
}

// A result of 720 from a start of 0 makes two full turns, since the angles are not reduced before
// blending.
void TweenCaseTransfomRotateAngle::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomRotateAngle::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomRotateAngle::Apply(const engine::Vector3& value) {
  engine::Transform* t = Target();
  if (!t) return;
  t->SetEulerAngles(value);
}
