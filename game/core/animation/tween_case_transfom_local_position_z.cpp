// TweenCaseTransfomLocalPositionZ: reads and writes its property.
#include "game/core/animation/tween_case_transfom_local_position_z.h"

// Slides a transform along its local z from the value captured at construction, leaving x and y to
// other code.
TweenCaseTransfomLocalPositionZ::TweenCaseTransfomLocalPositionZ(engine::Transform* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localPosition().z;
}

void TweenCaseTransfomLocalPositionZ::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomLocalPositionZ::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomLocalPositionZ::Apply(float value) {
  engine::Transform* t = Target();
  if (!t) return;
  // Reading the current position here lets separate x and y tweens run on the same transform
  // alongside this one.
  engine::Vector3 p = t->localPosition();
  p.z = value;
  t->SetLocalPosition(p);
}
