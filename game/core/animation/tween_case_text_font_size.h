// TweenCaseTextFontSize: animates the font size of a plain label; the
// blended size is truncated toward zero (the label keeps it within 1..1000).
#pragma once

#include "engine/ui/text.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTextFontSize : public TweenCaseFunction<engine::ui::Text, int> {
 public:
  /// Reads the start size from the label now.
  TweenCaseTextFontSize(engine::ui::Text* tweenObject, int resultValue);

  /// The size at the eased progress, unclamped, truncated toward zero.
  void Invoke() override;
  /// The result size.
  void DefaultComplete() override;

 private:
  void Apply(int value);
};
