// TweenCaseSpriteRendererColor: reads and writes its property.
#include "game/core/animation/tween_case_sprite_renderer_color.h"

// Tints a sprite from the colour captured at construction to the result, with Invoke and
// DefaultComplete sharing one null-checked write.
TweenCaseSpriteRendererColor::TweenCaseSpriteRendererColor(engine::SpriteRenderer* tweenObject_,
                                                           const engine::Color& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::SpriteRenderer* t = Target()) startValue = t->color;
}

void TweenCaseSpriteRendererColor::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseSpriteRendererColor::DefaultComplete() { Apply(resultValue); }

void TweenCaseSpriteRendererColor::Apply(const engine::Color& value) {
  engine::SpriteRenderer* t = Target();
  if (!t) return;
  // Replaces all the channels, alpha included, so an alpha set elsewhere between ticks is
  // overwritten by the next Invoke.
  t->color = value;
}
