// TweenCaseTransfomRotateQuaternion: animates a transform's world rotation by an unclamped normalised blend.
#pragma once

#include "engine/core/transform.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTransfomRotateQuaternion : public TweenCaseFunction<engine::Transform, engine::Quaternion> {
 public:
  /// Reads the start value from the target now.
  TweenCaseTransfomRotateQuaternion(engine::Transform* tweenObject, const engine::Quaternion& resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(const engine::Quaternion& value);
};
