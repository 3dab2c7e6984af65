// TweenCaseCanvasGroupFade: animates the alpha of a canvas group.
#pragma once

#include "engine/ui/canvas_group.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseCanvasGroupFade : public TweenCaseFunction<engine::ui::CanvasGroup, float> {
 public:
  /// Reads the start value from the target now.
  TweenCaseCanvasGroupFade(engine::ui::CanvasGroup* tweenObject, float resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(float value);
};
