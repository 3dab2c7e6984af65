// TweenCaseTransfomLocalPositionX: reads and writes its property.
#include "game/core/animation/tween_case_transfom_local_position_x.h"

// Slides a transform along its local x from the value captured at construction, leaving y and z to
// other code.
TweenCaseTransfomLocalPositionX::TweenCaseTransfomLocalPositionX(engine::Transform* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localPosition().x;
}

void TweenCaseTransfomLocalPositionX::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomLocalPositionX::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomLocalPositionX::Apply(float value) {
  engine::Transform* t = Target();
  if (!t) return;
  // Fetched on each write, not stored at the start, so y and z changes made between ticks survive.
  engine::Vector3 p = t->localPosition();
  p.x = value;
  t->SetLocalPosition(p);
}
