// TweenCaseTransfomPositionX: reads and writes its property.
#include "game/core/animation/tween_case_transfom_position_x.h"

// Slides a transform along world x from the value captured at construction, leaving y and z to
// other code.
TweenCaseTransfomPositionX::TweenCaseTransfomPositionX(engine::Transform* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->position().x;
}

void TweenCaseTransfomPositionX::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomPositionX::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomPositionX::Apply(float value) {
  engine::Transform* t = Target();
  if (!t) return;
  // Must be the current position: a stored copy would undo y and z movement made since the start.
  engine::Vector3 p = t->position();
  p.x = value;
  t->SetPosition(p);
}
