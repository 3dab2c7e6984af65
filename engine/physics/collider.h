// Collider: the base of the shapes that take part in physics. A collider
// counts while it is enabled on an object active in the hierarchy: it joins
// the physics system in OnEnable and leaves it in OnDisable. Leaving is
// silent (no exit events) and drops every pair it was in, so a collider that
// comes back starts with no pairs.
//
// The physics system reads a collider's fields and its transform afresh at
// every detection and every query, so moving, scaling, turning or resizing
// needs no notification. A collider belongs to the first Rigidbody found on
// its own object or its parents (attachedRigidbody); colliders without one
// are static.
#pragma once

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/physics/bounds.h"

namespace engine {

struct OrientedBox;
class Rigidbody;

class Collider : public Component {
  ENGINE_OBJECT(Collider)

 public:
  static void Reflect(TypeBuilder<Collider>& t);

  // --- Editor fields -----------------------------------------------------------
  /// A trigger reports overlaps (OnTriggerEnter) and is never hit by ray casts or queries.
  bool isTrigger = false;

  /// The body this collider moves with, or null (valid for the current call only).
  Rigidbody* attachedRigidbody() const;
  /// The world-space axis-aligned box around the collider, from its transform as it is now.
  Bounds bounds() const;
  /// Where the collider's box is in world space, from its transform as it is now: centre,
  /// half extents along the box's own axes, and rotation.
  virtual void WorldPlacement(Vector3& center, Vector3& halfExtents, Quaternion& rotation) const = 0;
  /// The same as a box; false when any of it is not finite.
  bool ComputeWorldBox(OrientedBox& out) const;

  // --- Callbacks -------------------------------------------------------------------
  /// Joins the physics system (no pairs yet).
  void OnEnable() override;
  /// Leaves the physics system and drops its pairs without events.
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  int physicsSlot_ = -1;  ///< the system's slot while joined
};

}  // namespace engine
