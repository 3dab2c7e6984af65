// TweenCaseImageFill: reads and writes its property.
#include "game/core/animation/tween_case_image_fill.h"

// Captures the image's fill once at construction; each Invoke then blends from that fixed start to
// the result, and Invoke and DefaultComplete both write through Apply.
TweenCaseImageFill::TweenCaseImageFill(engine::ui::Image* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::ui::Image* t = Target()) startValue = t->fillAmount();
}

void TweenCaseImageFill::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseImageFill::DefaultComplete() { Apply(resultValue); }

void TweenCaseImageFill::Apply(float value) {
  engine::ui::Image* t = Target();
  // Without a target the write is skipped.
  if (!t) return;
  t->SetFillAmount(value);
}
