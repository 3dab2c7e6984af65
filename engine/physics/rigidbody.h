// Rigidbody: marks an object (and the colliders on it and its children) as a
// body that moves. Nothing integrates it: bodies move only when code sets
// their transforms, in the fixed step, in contact callbacks or in per-frame
// routines, and detection sees them where they are. `velocity` is stored for
// the game to read and write (it shows up in Collision::relativeVelocity);
// `isKinematic` and `useGravity` are stored for data and code that set them.
//
// Contacts between two non-trigger colliders are reported only when at least
// one of them belongs to a Rigidbody, kinematic or not.
#pragma once

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace engine {

class Rigidbody : public Component {
  ENGINE_OBJECT(Rigidbody)

 public:
  static void Reflect(TypeBuilder<Rigidbody>& t);

  // --- Editor fields -------------------------------------------------------------
  Vector3 velocity;
  Vector3 angularVelocity;
  bool isKinematic = false;
  /// Kept for data; there is no gravity.
  bool useGravity = true;

  /// The body's world position and rotation (its object's transform).
  Vector3 position() const;
  Quaternion rotation() const;
  /// Sets the object's world position / rotation at once; detection sees it at its next run.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);
};

}  // namespace engine
