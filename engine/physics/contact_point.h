// ContactPoint: one point where two colliders meet, as a contact reports it.
#pragma once

#include "engine/core/vector.h"

namespace engine {

class Collider;

struct ContactPoint {
  /// World point midway between the two surfaces.
  Vector3 point;
  /// Unit normal pointing out of the other collider, towards this one.
  Vector3 normal;
  /// Distance between the surfaces along the normal; negative while they overlap.
  float separation = 0.0f;
  /// The collider that receives the contact, and the one it touches (valid for the call only).
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
