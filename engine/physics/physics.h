// The physics module in one include: box colliders, position-driven bodies,
// contact and trigger enter events, the layer matrix, ray casts and box
// queries, on Bullet's collision module (no dynamics: nothing falls, pushes
// or bounces; code moves bodies by setting transforms).
//
// InstallPhysics(engine) registers Collider, BoxCollider, Rigidbody and
// PhysicsSettings by name, adds the PhysicsSystem, applies "config/physics"
// (assets/config/physics.json) when the file exists, and takes in colliders
// that were enabled before it.
//
// Events (full rules in physics_system.h): after every fixed step, a pair of
// colliders whose layers interact enters when the boxes interpenetrate now
// and did not at the previous detection. Boxes that only touch never
// overlap. Trigger enters go to OnTriggerEnter of both objects; contacts
// between two non-triggers, at least one on a Rigidbody, go to
// OnCollisionEnter of both. A collider that is disabled or whose object is
// deactivated leaves its pairs silently.
//
// Queries read every collider at its transform as it is at the time of the
// call; they skip triggers and use a layer mask (bit n = layer n) instead of
// the layer matrix. Boxes that only touch the query box do not overlap it.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/quaternion.h"
#include "engine/core/ray.h"
#include "engine/core/vector.h"
#include "engine/physics/bounds.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_point.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class Engine;

/// The static face of the physics system. Without InstallPhysics every call logs a
/// warning and returns nothing.
class Physics {
 public:
  static constexpr int kAllLayers = LayerMask::kEverything;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The closest non-trigger collider on a layer in `layerMask` that the ray enters within
  /// `maxDistance`. A ray that starts inside a box does not hit that box; a box of zero
  /// depth is hit wherever the ray crosses it.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);

  /// Fills `out` (cleared first) with the non-trigger colliders on layers in `layerMask` that
  /// overlap the oriented box; returns their number. Reuse `out` to stay allocation-free.
  static int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                        int layerMask, std::vector<Collider*>& out);
  /// True when any such collider overlaps the box.
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation = Quaternion::Identity(), int layerMask = kAllLayers);

  /// Layers a and b stop (or start again) touching and triggering each other.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  /// Brings every collider's box up to its transform now (queries and detection do it
  /// themselves; this is for code that inspects the world between the two).
  static void SyncTransforms();
  /// How deep two boxes must interpenetrate to overlap (from the settings).
  static float penetrationEpsilon();
};

void InstallPhysics(Engine& engine);

}  // namespace engine
