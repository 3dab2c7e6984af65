// TweenCaseTransfomPositionZ: reads and writes its property.
#include "game/core/animation/tween_case_transfom_position_z.h"

// Slides a transform along world z from the value captured at construction, leaving x and y to
// other code.
TweenCaseTransfomPositionZ::TweenCaseTransfomPositionZ(engine::Transform* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->position().z;
}

void TweenCaseTransfomPositionZ::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomPositionZ::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomPositionZ::Apply(float value) {
  engine::Transform* t = Target();
  if (!t) return;
  // Only z is replaced below; x and y go back as they were read.
  engine::Vector3 p = t->position();
  p.z = value;
  t->SetPosition(p);
}
