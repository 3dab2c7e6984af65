// TweenCaseImageFade: reads and writes its property.
#include "game/core/animation/tween_case_image_fade.h"

TweenCaseImageFade::TweenCaseImageFade(engine::ui::Image* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  // Only alpha is captured, so colour changes made during the fade are not undone by it.
  if (engine::ui::Image* t = Target()) startValue = t->alpha();
}

void TweenCaseImageFade::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

// Skips the blend, so the final alpha is exact.
void TweenCaseImageFade::DefaultComplete() { Apply(resultValue); }

void TweenCaseImageFade::Apply(float value) {
  engine::ui::Image* t = Target();
  if (!t) return;
  t->SetAlpha(value);
}
