// TweenCaseRectTransformAnchoredPosition: animates the anchored position of a screen rectangle (x and y; z is ignored).
#pragma once

#include "engine/ui/rect_transform.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseRectTransformAnchoredPosition : public TweenCaseFunction<engine::ui::RectTransform, engine::Vector3> {
 public:
  /// Reads the start value from the target now.
  TweenCaseRectTransformAnchoredPosition(engine::ui::RectTransform* tweenObject, const engine::Vector3& resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(const engine::Vector3& value);
};
