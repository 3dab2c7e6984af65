// TweenCaseTransfomLocalRotateAngle: reads and writes its property.
#include "game/core/animation/tween_case_transfom_local_rotate_angle.h"

// Turns a transform relative to its parent by blending Euler angles in degrees from those captured
// at construction.
TweenCaseTransfomLocalRotateAngle::TweenCaseTransfomLocalRotateAngle(engine::Transform* tweenObject_,
                                                                     const engine::Vector3& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localEulerAngles();
}

// The angles are blended as plain numbers, so 350 to 10 passes through 180 at the halfway point
// instead of crossing 360.
void TweenCaseTransfomLocalRotateAngle::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomLocalRotateAngle::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomLocalRotateAngle::Apply(const engine::Vector3& value) {
  engine::Transform* t = Target();
  if (!t) return;
  t->SetLocalEulerAngles(value);
}
