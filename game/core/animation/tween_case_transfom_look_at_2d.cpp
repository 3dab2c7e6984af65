// TweenCaseTransfomLookAt2D: target angle and the clamped blend.
#include "game/core/animation/tween_case_transfom_look_at_2d.h"

#include <cmath>

#include "engine/core/mathf.h"

using namespace engine;

// Fixes a target angle at construction and blends the z rotation towards it, so later movement of
// the transform does not change the angle aimed for.
TweenCaseTransfomLookAt2D::TweenCaseTransfomLookAt2D(Transform* tweenObject_, const Vector3& resultValue_,
                                                     LookAtType type_)
    : TweenCaseFunction(tweenObject_, resultValue_), type(type_) {
  Transform* t = Target();
  // Leaves targetAngle at 0.
  if (!t) return;
  startValue = t->eulerAngles();
  // Normalized() gives zero for a direction shorter than 0.00001, and atan2(0, 0) is 0.
  const Vector3 direction = (resultValue - t->position()).Normalized();
  targetAngle = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
  // A point straight above gives 90 degrees, which becomes 0 for Up; Right and Forward both keep
  // 90.
  if (type == LookAtType::Up) targetAngle -= 90.0f;
}

// Plain number blend: 350 to 10 turns back through 180.
void TweenCaseTransfomLookAt2D::Invoke() { Apply(Mathf::Lerp(startValue.z, targetAngle, Eased())); }

void TweenCaseTransfomLookAt2D::DefaultComplete() { Apply(targetAngle); }

void TweenCaseTransfomLookAt2D::Apply(float z) {
  if (Transform* t = Target()) t->SetRotation(Quaternion::Euler(0.0f, 0.0f, z));
}
