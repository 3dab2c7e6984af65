// TweenCaseImageFill: animates the fill amount of an image (the image clamps it to 0..1).
#pragma once

#include "engine/ui/image.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseImageFill : public TweenCaseFunction<engine::ui::Image, float> {
 public:
  /// Reads the start value from the target now.
  TweenCaseImageFill(engine::ui::Image* tweenObject, float resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(float value);
};
