// TweenCaseTransfomLookAt2D: turns a transform in the screen plane to face a
// point: its rotation becomes (0, 0, z), z blended from its Euler z at the
// start to the angle of the direction to the point. Unlike the other kinds
// the blend is clamped, so overshooting easings stop at the target angle.
#pragma once

#include "engine/core/transform.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseTransfomLookAt2D : public TweenCaseFunction<engine::Transform, engine::Vector3> {
 public:
  /// Which local axis ends up pointing at the point: Up subtracts 90 degrees.
  enum class LookAtType : int {
    Up = 0,
    Right = 1,
    Forward = 2,
  };

  /// Reads the start rotation and works out the target angle from the current position.
  TweenCaseTransfomLookAt2D(engine::Transform* tweenObject, const engine::Vector3& resultValue, LookAtType type);

  /// Rotation (0, 0, start z + (target - start z) x eased progress clamped to 0..1).
  void Invoke() override;
  /// Rotation (0, 0, target angle).
  void DefaultComplete() override;

  LookAtType type;
  /// Degrees: atan2 of the normalised direction to the point (minus 90 for Up).
  float targetAngle = 0.0f;

 private:
  void Apply(float z);
};
