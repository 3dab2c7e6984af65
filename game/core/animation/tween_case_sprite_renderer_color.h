// TweenCaseSpriteRendererColor: animates the colour of a sprite renderer.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseSpriteRendererColor : public TweenCaseFunction<engine::SpriteRenderer, engine::Color> {
 public:
  /// Reads the start value from the target now.
  TweenCaseSpriteRendererColor(engine::SpriteRenderer* tweenObject, const engine::Color& resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(const engine::Color& value);
};
