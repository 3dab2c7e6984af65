// TweenCaseTransfomRotateAngle: animates a transform's world Euler angles in degrees, componentwise (no shortest-path
// wrap).
#pragma once

#include "engine/core/transform.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTransfomRotateAngle : public TweenCaseFunction<engine::Transform, engine::Vector3> {
 public:
  /// Reads the start value from the target now.
  TweenCaseTransfomRotateAngle(engine::Transform* tweenObject, const engine::Vector3& resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(const engine::Vector3& value);
};
