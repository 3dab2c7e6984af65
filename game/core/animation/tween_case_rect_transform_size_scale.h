// TweenCaseRectTransformSizeScale: animates the size of a screen rectangle (its size delta).
#pragma once

#include "engine/ui/rect_transform.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseRectTransformSizeScale : public TweenCaseFunction<engine::ui::RectTransform, engine::Vector2> {
 public:
  /// Reads the start value from the target now.
  TweenCaseRectTransformSizeScale(engine::ui::RectTransform* tweenObject, const engine::Vector2& resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(const engine::Vector2& value);
};
