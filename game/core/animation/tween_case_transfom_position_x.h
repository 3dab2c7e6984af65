// TweenCaseTransfomPositionX: animates the x of a transform's world position; the other two axes are read anew each
// tick.
#pragma once

#include "engine/core/transform.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTransfomPositionX : public TweenCaseFunction<engine::Transform, float> {
 public:
  /// Reads the start value from the target now.
  TweenCaseTransfomPositionX(engine::Transform* tweenObject, float resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(float value);
};
