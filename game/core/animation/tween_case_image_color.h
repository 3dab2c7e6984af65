// TweenCaseImageColor: animates the colour of an image.
#pragma once

#include "engine/ui/image.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseImageColor : public TweenCaseFunction<engine::ui::Image, engine::Color> {
 public:
  /// Reads the start value from the target now.
  TweenCaseImageColor(engine::ui::Image* tweenObject, const engine::Color& resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(const engine::Color& value);
};
