// BoxCollider: local box to world box.
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/transform.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

void BoxCollider::WorldPlacement(Vector3& worldCenter, Vector3& halfExtents, Quaternion& rotation) const {
  const Transform& t = transform();
  const Vector3 half = Vector3::Scale(size, t.lossyScale()) * 0.5f;
  halfExtents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  // Most colliders sit on their object's pivot: skip the matrix for them.
  worldCenter = center == Vector3::Zero() ? t.position() : t.TransformPoint(center);
  rotation = t.rotation();
}

}  // namespace engine
