// TweenCaseTextFade: animates the alpha of a plain label (red, green and blue are kept).
#pragma once

#include "engine/ui/text.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTextFade : public TweenCaseFunction<engine::ui::Text, float> {
 public:
  /// Reads the start value from the target now.
  TweenCaseTextFade(engine::ui::Text* tweenObject, float resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(float value);
};
