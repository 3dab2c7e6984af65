// TweenCaseImageFade: animates the alpha of an image (red, green and blue are kept).
#pragma once

#include "engine/ui/image.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseImageFade : public TweenCaseFunction<engine::ui::Image, float> {
 public:
  /// Reads the start value from the target now.
  TweenCaseImageFade(engine::ui::Image* tweenObject, float resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(float value);
};
