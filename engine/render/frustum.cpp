// Frustum planes from a matrix (Gribb and Hartmann's extraction); see frustum.h.
#include "engine/render/frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
  // Row i of the matrix; each plane is row 3 plus or minus row 0, 1 or 2.
  auto row = [&m](int r) { return Vector4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    Vector3 n{p[i].x, p[i].y, p[i].z};
    float len = n.Magnitude();
    if (len < 1e-12f) len = 1.0f;  // a degenerate plane rejects nothing useful; keep it finite
    planes_[i].normal = n / len;
    planes_[i].distance = p[i].w / len;
  }
}

bool Frustum::Intersects(const Bounds& b) const {
  if (b.IsEmpty()) return false;
  for (const Plane& pl : planes_) {
    // Distance of the box's most inward corner along the plane normal.
    float r = std::fabs(pl.normal.x) * b.extents.x + std::fabs(pl.normal.y) * b.extents.y +
              std::fabs(pl.normal.z) * b.extents.z;
    if (Vector3::Dot(pl.normal, b.center) + pl.distance + r < 0.0f) return false;
  }
  return true;
}

bool Frustum::Contains(const Vector3& point) const {
  for (const Plane& pl : planes_)
    if (Vector3::Dot(pl.normal, point) + pl.distance < 0.0f) return false;
  return true;
}

}  // namespace engine
