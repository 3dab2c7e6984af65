// ObstacleCollisionAnimation: the hit animation of an obstacle template. It
// finds the animator on its own object at creation and, when the obstacle is
// hit, sets the one of four triggers that matches the hit's direction in the
// obstacle's own frame (front, back, left or right).
#pragma once

#include "engine/animator/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"

class ObstacleCollisionAnimation : public engine::Component {
  ENGINE_OBJECT(ObstacleCollisionAnimation)

 public:
  static constexpr int kCollidedTrigger = engine::Animator::StringToHash("Collided Trigger");
  static constexpr int kCollided90DegreesTrigger = engine::Animator::StringToHash("Collided 90 Degrees Trigger");
  static constexpr int kCollided180DegreesTrigger = engine::Animator::StringToHash("Collided 180 Degrees Trigger");
  static constexpr int kCollided270DegreesTrigger = engine::Animator::StringToHash("Collided 270 Degrees Trigger");

  /// The animator on this object, found at creation.
  engine::Ref<engine::Animator> animator;

  /// Fires the trigger for `direction`, the backward vector turned by the hit
  /// angle minus the obstacle's yaw; a direction off the four axes fires none.
  void Collide(engine::Vector3 direction);

  /// Finds the animator.
  void Awake() override;
};
