// TweenCaseTextColor: reads and writes its property.
#include "game/core/animation/tween_case_text_color.h"

// Recolours a label from the colour captured at construction; later colour changes on the label do
// not alter the start of the blend.
TweenCaseTextColor::TweenCaseTextColor(engine::ui::Text* tweenObject_, const engine::Color& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::ui::Text* t = Target()) startValue = t->color();
}

void TweenCaseTextColor::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTextColor::DefaultComplete() { Apply(resultValue); }

void TweenCaseTextColor::Apply(const engine::Color& value) {
  engine::ui::Text* t = Target();
  // With no target, Invoke and DefaultComplete do nothing.
  if (!t) return;
  t->SetColor(value);
}
