// TweenCaseTextFontSize: reads and writes the label's size.
#include "game/core/animation/tween_case_text_font_size.h"

using namespace engine;

// Steps a label's font size in whole units from the size captured at construction to the result.
TweenCaseTextFontSize::TweenCaseTextFontSize(ui::Text* tweenObject_, int resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (ui::Text* t = Target()) startValue = t->fontSize();
}

void TweenCaseTextFontSize::Invoke() {
  // Worked in float to keep the fraction until the cast: from 10 to 15 at 0.5 gives 12.5, which is
  // written as 12.
  const float size = static_cast<float>(startValue) + static_cast<float>(resultValue - startValue) * Eased();
  Apply(static_cast<int>(size));  // truncates toward zero
}

void TweenCaseTextFontSize::DefaultComplete() { Apply(resultValue); }

void TweenCaseTextFontSize::Apply(int value) {
  if (ui::Text* t = Target()) t->SetFontSize(value);
}
