// Object's registry slot and the engine-wide object operations.
#include "engine/core/object.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Ties each Object's lifetime to a registry slot, taken in the constructor and given back in the
// destructor, and forwards the engine-wide operations to the World. The destroy calls do nothing
// when World::TryGet finds no World, while Instantiate and DontDestroyOnLoad go through
// World::Get.
Object::Object() : id_(ObjectRegistry::Register(this)) {}
Object::~Object() { ObjectRegistry::Release(id_); }

void Object::Destroy(Object* object, float delay) {
  if (World* w = World::TryGet()) w->Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (World* w = World::TryGet()) w->DestroyImmediate(object);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
  return World::Get().Instantiate(original, parent, true);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  World& w = World::Get();
  // Place the copy before its callbacks run, so Awake sees the final pose.
  w.BeginBuild();
  GameObject* copy = w.Instantiate(original, parent, true);
  // Comes before the null check, so BeginBuild is matched when the copy fails too.
  w.EndBuild();
  if (!copy) return nullptr;
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  // A copy that is inactive in the hierarchy is returned placed, with no activation from here.
  if (copy->activeInHierarchy()) {
    std::vector<Component*> comps;
    copy->GetComponentsInChildren<Component>(comps, false);
    w.ActivateComponents(comps);
  }
  return copy;
}

void Object::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  World::Get().KeepAcrossLoads(object);
}

}  // namespace engine
