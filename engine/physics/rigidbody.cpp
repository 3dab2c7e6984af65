// Rigidbody: stored state and direct moves.
#include "engine/physics/rigidbody.h"

#include "engine/core/field_codec.h"
#include "engine/core/transform.h"

namespace engine {

// Passes position and rotation straight through to the object's transform and keeps no copy, so
// the two cannot disagree and a move needs no later step to apply it; Reflect binds the stored
// fields to their data names.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity);
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::MovePosition(const Vector3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const Quaternion& q) { transform().SetRotation(q); }

}  // namespace engine
