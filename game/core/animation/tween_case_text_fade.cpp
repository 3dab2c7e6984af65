// TweenCaseTextFade: reads and writes its property.
#include "game/core/animation/tween_case_text_fade.h"

// Fades a label from the alpha captured at construction to the result, each Invoke computing the
// value afresh from those two ends.
TweenCaseTextFade::TweenCaseTextFade(engine::ui::Text* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::ui::Text* t = Target()) startValue = t->alpha();
}

void TweenCaseTextFade::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTextFade::DefaultComplete() { Apply(resultValue); }

void TweenCaseTextFade::Apply(float value) {
  // Target is asked again on every write, not cached from the constructor.
  engine::ui::Text* t = Target();
  if (!t) return;
  t->SetAlpha(value);
}
