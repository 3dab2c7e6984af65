// ObstacleCollisionAnimation: direction to trigger.
#include "game/gameplay/obstacle/obstacle_collision_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

/// Equal within the engine's vector tolerance (squared distance below 1e-10).
bool SameDirection(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < 9.9999994e-11f; }

}  // namespace

void ObstacleCollisionAnimation::Awake() {
  animator = GetComponent<Animator>();
  if (!animator) Log::Warning("ObstacleCollisionAnimation: \"" + gameObject()->name() + "\" has no animator");
}

void ObstacleCollisionAnimation::Collide(Vector3 direction) {
  Animator* a = animator.Get();
  // The reference is resolved on each hit, so without a live animator the call does nothing.
  if (!a) return;
  struct Match {
    Vector3 direction;
    int trigger;
  };
  // The directions are in the obstacle's own frame. A car moving along +x has hit angle 90: with
  // yaw 90 the backward vector stays (0, 0, -1) and picks the 180 trigger, while with yaw 0 it
  // turns to (-1, 0, 0) and picks the 90 one.
  static constexpr Match kMatches[] = {{Vector3(0, 0, -1), kCollided180DegreesTrigger},
                                       {Vector3(0, 0, 1), kCollidedTrigger},
                                       {Vector3(-1, 0, 0), kCollided90DegreesTrigger},
                                       {Vector3(1, 0, 0), kCollided270DegreesTrigger}};
  for (const Match& m : kMatches) {
    if (!SameDirection(direction, m.direction)) continue;
    a->SetTrigger(m.trigger);
    return;
  }
}

ENGINE_REGISTER_TYPE(ObstacleCollisionAnimation);
