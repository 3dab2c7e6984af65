// PooledObjectSettings: chaining setters.
#include "game/core/pool/pooled_object_settings.h"

using namespace engine;

// Records what a pool should do to a copy it hands out. Each placement setter stores its value and
// raises the matching apply flag, so a position of zero differs from no position at all. No setter
// lowers a flag again.
PooledObjectSettings::PooledObjectSettings(bool activate_, bool useActiveOnHierarchy_)
    : activate(activate_), useActiveOnHierarchy(useActiveOnHierarchy_) {}

PooledObjectSettings& PooledObjectSettings::SetActivate(bool value) {
  activate = value;
  return *this;
}

PooledObjectSettings& PooledObjectSettings::SetPosition(Vector3 value) {
  position = value;
  applyPosition = true;
  return *this;
}

PooledObjectSettings& PooledObjectSettings::SetLocalPosition(Vector3 value) {
  localPosition = value;
  applyLocalPosition = true;
  return *this;
}

PooledObjectSettings& PooledObjectSettings::SetEulerRotation(Vector3 value) {
  eulerRotation = value;
  applyEulerRotation = true;
  return *this;
}

PooledObjectSettings& PooledObjectSettings::SetLocalScale(Vector3 value) {
  localScale = value;
  applyLocalScale = true;
  return *this;
}

PooledObjectSettings& PooledObjectSettings::SetParrent(Transform* value) {
  // Null is a real request: the flag still goes up, which asks for the scene root, while never
  // calling this leaves applyParrent false.
  parrent = Ref<GameObject>(value ? value->gameObject() : nullptr);
  applyParrent = true;
  return *this;
}

// Null has several causes, so applyParrent must be read first.
Transform* PooledObjectSettings::Parrent() const {
  GameObject* o = parrent.Get();
  return o ? &o->transform() : nullptr;
}
