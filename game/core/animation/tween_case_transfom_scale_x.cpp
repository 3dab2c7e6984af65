// TweenCaseTransfomScaleX: reads and writes its property.
#include "game/core/animation/tween_case_transfom_scale_x.h"

// Animates x alone. Apply rereads the current scale and replaces just that component, so changes
// made to y and z while the tween runs survive. With a null target nothing is written.
TweenCaseTransfomScaleX::TweenCaseTransfomScaleX(engine::Transform* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localScale().x;
}

void TweenCaseTransfomScaleX::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomScaleX::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomScaleX::Apply(float value) {
  engine::Transform* t = Target();
  if (!t) return;
  engine::Vector3 s = t->localScale();
  s.x = value;
  t->SetLocalScale(s);
}
