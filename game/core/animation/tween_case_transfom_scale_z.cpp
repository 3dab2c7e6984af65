// TweenCaseTransfomScaleZ: reads and writes its property.
#include "game/core/animation/tween_case_transfom_scale_z.h"

// Animates z alone. Since Apply starts from the scale as it is now, not as it was at construction,
// this can run beside tweens of x and y without undoing their progress.
TweenCaseTransfomScaleZ::TweenCaseTransfomScaleZ(engine::Transform* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localScale().z;
}

void TweenCaseTransfomScaleZ::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomScaleZ::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomScaleZ::Apply(float value) {
  engine::Transform* t = Target();
  if (!t) return;
  engine::Vector3 s = t->localScale();
  s.z = value;
  t->SetLocalScale(s);
}
