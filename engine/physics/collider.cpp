// Collider: joining and leaving the physics system, body lookup, bounds.
#include "engine/physics/collider.h"

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/physics/oriented_box.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Connects a collider to the running physics system and works out its world box on demand.
// OnEnable registers it and OnDisable takes it out, with physicsSlot_ telling whether it is in.
// The box is rebuilt from WorldPlacement on each call, so no pose is cached here.
void Collider::Reflect(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool Collider::ComputeWorldBox(OrientedBox& out) const {
  Vector3 center, half;
  Quaternion rotation;
  WorldPlacement(center, half, rotation);
  out = OrientedBox::Make(center, half, rotation);
  // The box is written even when this returns false, so callers must check the result before using
  // it.
  return out.IsFinite();
}

Bounds Collider::bounds() const {
  OrientedBox box;
  if (!ComputeWorldBox(box)) return Bounds();
  Bounds b;
  b.center = box.center;
  b.extents = box.aabbHalfExtents;
  return b;
}

void Collider::OnEnable() {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) {
    // Once per process: a game without physics would otherwise log for every collider.
    static bool warned = false;
    if (!warned) {
      warned = true;
      Log::Warning("A collider was enabled on " + name() + " but physics is not installed; call InstallPhysics(engine) first");
    }
    return;
  }
  system->Register(*this);
}

void Collider::OnDisable() {
  // The slot is still -1 when OnEnable found no system to join.
  if (physicsSlot_ < 0) return;
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->Unregister(*this);
  // Reset even if the system is already gone, so no stale slot survives.
  physicsSlot_ = -1;
}

}  // namespace engine
