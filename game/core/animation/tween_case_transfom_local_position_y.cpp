// TweenCaseTransfomLocalPositionY: reads and writes its property.
#include "game/core/animation/tween_case_transfom_local_position_y.h"

// Slides a transform along its local y from the value captured at construction, leaving x and z to
// other code.
TweenCaseTransfomLocalPositionY::TweenCaseTransfomLocalPositionY(engine::Transform* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localPosition().y;
}

void TweenCaseTransfomLocalPositionY::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomLocalPositionY::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomLocalPositionY::Apply(float value) {
  engine::Transform* t = Target();
  if (!t) return;
  // The setter takes a whole vector, so the current one is fetched first to carry x and z through
  // unchanged.
  engine::Vector3 p = t->localPosition();
  p.y = value;
  t->SetLocalPosition(p);
}
