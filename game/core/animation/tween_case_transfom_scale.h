// TweenCaseTransfomScale: animates a transform's local scale.
#pragma once

#include "engine/core/transform.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTransfomScale : public TweenCaseFunction<engine::Transform, engine::Vector3> {
 public:
  /// Reads the start value from the target now.
  TweenCaseTransfomScale(engine::Transform* tweenObject, const engine::Vector3& resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(const engine::Vector3& value);
};
