// TweenCaseTransfomLocalPositionX: animates the x of a transform's local position; the other two axes are read anew
// each tick.
#pragma once

#include "engine/core/transform.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTransfomLocalPositionX : public TweenCaseFunction<engine::Transform, float> {
 public:
  /// Reads the start value from the target now.
  TweenCaseTransfomLocalPositionX(engine::Transform* tweenObject, float resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(float value);
};
