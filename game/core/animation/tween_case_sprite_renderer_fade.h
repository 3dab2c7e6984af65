// TweenCaseSpriteRendererFade: animates the alpha of a sprite renderer; red, green and blue are read anew from its
// colour each tick.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseSpriteRendererFade : public TweenCaseFunction<engine::SpriteRenderer, float> {
 public:
  /// Reads the start value from the target now.
  TweenCaseSpriteRendererFade(engine::SpriteRenderer* tweenObject, float resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(float value);
};
