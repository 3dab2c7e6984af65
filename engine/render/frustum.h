// Frustum: the six planes of a view volume taken from a view-projection (or
// culling) matrix, and the box test renderers use for culling and isVisible.
#pragma once

#include "engine/core/matrix4x4.h"
#include "engine/core/vector.h"
#include "engine/render/bounds.h"

namespace engine {

class Frustum {
 public:
  /// Planes of clip space -w <= x, y, z <= w for `viewProjection`.
  explicit Frustum(const Matrix4x4& viewProjection);

  /// True when the box overlaps the volume (conservative: a box near a corner may pass).
  bool Intersects(const Bounds& bounds) const;
  bool Contains(const Vector3& point) const;

 private:
  struct Plane {
    Vector3 normal;
    float distance = 0.0f;  ///< inside when dot(normal, p) + distance >= 0
  };
  Plane planes_[6];
};

}  // namespace engine
