// BoxCollider: a box given in the object's local space (centre and size),
// scaled by the object's world scale and turned with it. A size of zero in
// one axis makes a flat box, which ray casts still hit.
#pragma once

#include "engine/core/vector.h"
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_OBJECT(BoxCollider)

 public:
  static void Reflect(TypeBuilder<BoxCollider>& t);

  // --- Editor fields (local space) -----------------------------------------------
  Vector3 center;
  Vector3 size{1.0f, 1.0f, 1.0f};

  void WorldPlacement(Vector3& center, Vector3& halfExtents, Quaternion& rotation) const override;
};

}  // namespace engine
