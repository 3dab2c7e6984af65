// Collision: what Component::OnCollisionEnter receives about the other party
// of a new contact. Every pointer in it is valid for that call only: keep a
// Ref to anything you need later.
#pragma once

#include "engine/core/vector.h"
#include "engine/physics/contact_point.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  static constexpr int kMaxContacts = 4;

  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's object and transform.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  /// The body the other collider belongs to, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The other body's stored velocity minus this one's (a missing body counts as still).
  Vector3 relativeVelocity;
  /// Where the boxes meet when the contact was found (1 to kMaxContacts points).
  int contactCount = 0;
  ContactPoint contacts[kMaxContacts];

  /// Contact `index`, clamped into 0..contactCount-1 (a zero point when there is none).
  const ContactPoint& GetContact(int index) const;
};

}  // namespace engine
