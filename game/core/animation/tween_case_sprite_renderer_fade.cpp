// TweenCaseSpriteRendererFade: reads and writes its property.
#include "game/core/animation/tween_case_sprite_renderer_fade.h"

// Fades a sprite from the alpha captured at construction to the result, going through Apply for
// both the steps and the end value.
TweenCaseSpriteRendererFade::TweenCaseSpriteRendererFade(engine::SpriteRenderer* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::SpriteRenderer* t = Target()) startValue = t->color.a;
}

void TweenCaseSpriteRendererFade::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseSpriteRendererFade::DefaultComplete() { Apply(resultValue); }

void TweenCaseSpriteRendererFade::Apply(float value) {
  engine::SpriteRenderer* t = Target();
  if (!t) return;
  // Touches alpha alone, so a colour tween can run on the same renderer without losing its tint.
  t->color.a = value;
}
