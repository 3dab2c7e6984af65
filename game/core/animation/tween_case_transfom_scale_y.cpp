// TweenCaseTransfomScaleY: reads and writes its property.
#include "game/core/animation/tween_case_transfom_scale_y.h"

// Animates y alone by reading the scale, replacing y and writing it back. If the scale is (1, 2,
// 3) and the blend gives 5, Apply writes (1, 5, 3); a null target is skipped.
TweenCaseTransfomScaleY::TweenCaseTransfomScaleY(engine::Transform* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localScale().y;
}

void TweenCaseTransfomScaleY::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomScaleY::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomScaleY::Apply(float value) {
  engine::Transform* t = Target();
  if (!t) return;
  engine::Vector3 s = t->localScale();
  s.y = value;
  t->SetLocalScale(s);
}
