// OrientedBox: construction and the exact ray and extent tests.
#include "engine/physics/oriented_box.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

OrientedBox OrientedBox::Make(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
  OrientedBox b;
  b.center = center;
  b.halfExtents = halfExtents;
  const Quaternion q = rotation.Normalized();
  b.rotation = q;
  // The columns of the rotation matrix (the same formula as Matrix4x4::TRS).
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  b.axes[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
  b.axes[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
  b.axes[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
  for (int i = 0; i < 3; ++i) {
    // Extent along world axis i: each box axis contributes its half extent times |cos|.
    b.aabbHalfExtents[i] = std::fabs(b.axes[0][i]) * halfExtents.x + std::fabs(b.axes[1][i]) * halfExtents.y +
                           std::fabs(b.axes[2][i]) * halfExtents.z;
  }
  return b;
}

bool OrientedBox::IsFinite() const {
  return Finite(center) && Finite(halfExtents) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
         std::isfinite(rotation.z) && std::isfinite(rotation.w);
}

bool OrientedBox::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                          Vector3& normal) const {
  const float inf = std::numeric_limits<float>::infinity();
  float enter = -inf;
  float exit = inf;
  int enterAxis = -1;
  float enterSign = 1.0f;
  const Vector3 rel = origin - center;
  for (int i = 0; i < 3; ++i) {
    const float o = Vector3::Dot(axes[i], rel);        // origin in box coordinates
    const float d = Vector3::Dot(axes[i], direction);  // direction in box coordinates
    const float h = halfExtents[i];
    if (std::fabs(d) < 1e-12f) {
      // Parallel to this pair of faces: inside the slab or a miss.
      if (o < -h || o > h) return false;
      continue;
    }
    float t0 = (-h - o) / d;
    float t1 = (h - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    // With zero depth t0 == t1: the slab is a plane, crossed at one distance.
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
      enterSign = d > 0.0f ? -1.0f : 1.0f;
    }
    if (t1 < exit) exit = t1;
    if (enter > exit) return false;
  }
  // enter < 0: the box is behind the ray or the ray starts inside it.
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
  distance = enter;
  normal = axes[enterAxis] * enterSign;
  return true;
}

bool OrientedBox::AabbsOverlap(const OrientedBox& a, const OrientedBox& b, float margin) {
  for (int i = 0; i < 3; ++i) {
    const float gap = std::fabs(a.center[i] - b.center[i]);
    if (a.aabbHalfExtents[i] + b.aabbHalfExtents[i] - gap <= margin) return false;
  }
  return true;
}

}  // namespace engine
