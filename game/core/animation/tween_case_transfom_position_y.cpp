// TweenCaseTransfomPositionY: reads and writes its property.
#include "game/core/animation/tween_case_transfom_position_y.h"

// Slides a transform along world y from the value captured at construction, leaving x and z to
// other code.
TweenCaseTransfomPositionY::TweenCaseTransfomPositionY(engine::Transform* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->position().y;
}

void TweenCaseTransfomPositionY::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomPositionY::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomPositionY::Apply(float value) {
  engine::Transform* t = Target();
  if (!t) return;
  // Read just before the write, so x and z keep whatever other code last gave them.
  engine::Vector3 p = t->position();
  p.y = value;
  t->SetPosition(p);
}
