// TweenCaseCanvasGroupFade: reads and writes its property.
#include "game/core/animation/tween_case_canvas_group_fade.h"

TweenCaseCanvasGroupFade::TweenCaseCanvasGroupFade(engine::ui::CanvasGroup* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  // A null group leaves startValue at 0.
  if (engine::ui::CanvasGroup* t = Target()) startValue = t->alpha();
}

// From 1 to 0, an eased 1.1 passes -0.1 to SetAlpha; UiRenderer clamps group alpha when it draws.
void TweenCaseCanvasGroupFade::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseCanvasGroupFade::DefaultComplete() { Apply(resultValue); }

void TweenCaseCanvasGroupFade::Apply(float value) {
  // The weak handle is resolved anew for each write.
  engine::ui::CanvasGroup* t = Target();
  if (!t) return;
  t->SetAlpha(value);
}
