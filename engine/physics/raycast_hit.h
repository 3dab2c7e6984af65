// RaycastHit: the result of Physics::Raycast. Pointers are valid for the
// current call only: keep a Ref to anything you need later.
#pragma once

#include "engine/core/vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  /// The collider hit, its object and transform, and the body it belongs to (or null).
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;
  /// World point of impact and the surface normal there (facing the ray).
  Vector3 point;
  Vector3 normal;
  /// From the ray's origin to the point.
  float distance = 0.0f;
};

}  // namespace engine
