// TweenCaseTextMeshUIFade: reads and writes its property.
#include "game/core/animation/tween_case_text_mesh_ui_fade.h"

// Fades a text element from the alpha captured at construction to the result; Invoke writes the
// blended alpha and DefaultComplete the exact end value.
TweenCaseTextMeshUIFade::TweenCaseTextMeshUIFade(engine::ui::Text* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::ui::Text* t = Target()) startValue = t->alpha();
}

void TweenCaseTextMeshUIFade::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTextMeshUIFade::DefaultComplete() { Apply(resultValue); }

void TweenCaseTextMeshUIFade::Apply(float value) {
  engine::ui::Text* t = Target();
  // A null target makes the write a no-op.
  if (!t) return;
  t->SetAlpha(value);
}
