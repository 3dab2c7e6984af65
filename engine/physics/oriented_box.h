// OrientedBox: a collider's box in world space (centre, half extents along
// its own axes, rotation) with its world axis-aligned extent, and the exact
// tests the physics system runs on it: a ray entry (slab test, which also
// hits boxes of zero depth) and an axis-aligned pre-test for pairs.
#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace engine {

struct OrientedBox {
  Vector3 center;
  /// Half the size along the box's own axes; never negative.
  Vector3 halfExtents;
  /// Unit rotation of the box.
  Quaternion rotation;
  /// The box's local x, y and z axes in world space.
  Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  /// Half the size of the world axis-aligned box around it.
  Vector3 aabbHalfExtents;

  static OrientedBox Make(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation);

  Vector3 aabbMin() const { return center - aabbHalfExtents; }
  Vector3 aabbMax() const { return center + aabbHalfExtents; }
  bool IsFinite() const;

  /// Where a ray from `origin` along the unit `direction` enters the box: distance and the
  /// face normal (facing the ray). False when it misses, enters beyond `maxDistance`, or
  /// starts inside the box.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
               Vector3& normal) const;
  /// The world axis-aligned boxes overlap by more than `margin` on every axis, which two
  /// boxes that penetrate by more than `margin` always do.
  static bool AabbsOverlap(const OrientedBox& a, const OrientedBox& b, float margin);
};

}  // namespace engine
