// TweenCaseTransfomRotateQuaternion: reads and writes its property.
#include "game/core/animation/tween_case_transfom_rotate_quaternion.h"

// Turns a transform in world space, blending quaternions from the rotation captured at
// construction to the result.
TweenCaseTransfomRotateQuaternion::TweenCaseTransfomRotateQuaternion(engine::Transform* tweenObject_,
                                                                     const engine::Quaternion& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->rotation();
}

// Each step starts again from the captured rotation, so rounding does not build up and outside
// rotations made between ticks are overwritten.
void TweenCaseTransfomRotateQuaternion::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomRotateQuaternion::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomRotateQuaternion::Apply(const engine::Quaternion& value) {
  engine::Transform* t = Target();
  if (!t) return;
  t->SetRotation(value);
}
