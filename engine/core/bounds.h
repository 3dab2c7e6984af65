// Bounds: an axis-aligned box given by its centre and half-size (collider
// extents, renderer bounds, frustum tests).
#pragma once

#include <cmath>

#include "engine/core/matrix4x4.h"
#include "engine/core/vector.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  ///< half the size; negative means empty

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }
  /// A box that holds nothing; Encapsulate grows it from the first point.
  static Bounds Empty() {
    Bounds b;
    b.extents = {-1, -1, -1};
    return b;
  }

  bool IsEmpty() const { return extents.x < 0.0f || extents.y < 0.0f || extents.z < 0.0f; }
  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }

  void Encapsulate(const Vector3& p) {
    if (IsEmpty()) {
      center = p;
      extents = {};
      return;
    }
    *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
  }
  void Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }
  /// The point lies inside or on the surface.
  constexpr bool Contains(const Vector3& p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y && p.z >= center.z - extents.z && p.z <= center.z + extents.z;
  }
  /// The two boxes share at least a point (touching counts).
  constexpr bool Intersects(const Bounds& o) const {
    return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y && max().y >= o.min().y &&
           min().z <= o.max().z && max().z >= o.min().z;
  }
  /// The axis-aligned box around this box moved by an affine matrix.
  Bounds Transformed(const Matrix4x4& m) const {
    if (IsEmpty()) return *this;
    Vector3 c = m.MultiplyPoint3x4(center);
    Vector3 e;
    for (int row = 0; row < 3; ++row)
      e[row] = std::fabs(m.At(row, 0)) * extents.x + std::fabs(m.At(row, 1)) * extents.y +
               std::fabs(m.At(row, 2)) * extents.z;
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
  }
};

}  // namespace engine
