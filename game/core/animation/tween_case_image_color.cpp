// TweenCaseImageColor: reads and writes its property.
#include "game/core/animation/tween_case_image_color.h"

TweenCaseImageColor::TweenCaseImageColor(engine::ui::Image* tweenObject_, const engine::Color& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  // Without an image, startValue keeps its default.
  if (engine::ui::Image* t = Target()) startValue = t->color();
}

// All four channels blend, alpha included, so an overshoot can leave 0..1; UiRenderer clamps when
// it draws.
void TweenCaseImageColor::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

// Writes the exact target colour, free of rounding.
void TweenCaseImageColor::DefaultComplete() { Apply(resultValue); }

void TweenCaseImageColor::Apply(const engine::Color& value) {
  engine::ui::Image* t = Target();
  if (!t) return;
  t->SetColor(value);
}
