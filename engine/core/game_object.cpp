// GameObject: activation, components, messages and scene queries.
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Keeps an object's own flags, layer and component list, and leaves work that concerns the whole
// scene to World: creation, switching a subtree on or off, and lookup by name or tag. Changes go
// through World::Get, while the lookups use World::TryGet and find nothing when there is no world.
GameObject::GameObject() : transform_(this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return World::Get().NewObject(std::move(name), false); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A layer must be in 0..31; got " + std::to_string(layer) + " for " + name_);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool value) {
  // Setting the value it already has ends here, so the subtree is not walked again.
  if (activeSelf_ == value || !IsAlive()) return;
  activeSelf_ = value;
  // A template stores the flag but never reaches the activation code.
  if (isTemplate_) return;
  World& w = World::Get();
  if (value) w.ActivateTree(this);
  else w.DeactivateTree(this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!IsAlive()) return nullptr;
  return World::Get().NewComponent(this, type);
}

// Classes derived from the given type match too, and the first living match in component order is
// returned.
Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->IsAlive() && c->GetType().IsA(type)) return c.get();
  return nullptr;
}

void GameObject::SendMessage(std::string_view method, const MethodArg& arg, bool requireReceiver) {
  bool received = false;
  // Collect first: a receiver may add or remove components.
  std::vector<std::pair<Ref<Component>, const MethodInfo*>> targets;
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (const MethodInfo* m = c->GetType().FindMethod(method)) targets.emplace_back(Ref<Component>(c.get()), m);
  }
  for (auto& [ref, m] : targets) {
    // The Ref is resolved again just before each call, so a component destroyed by an earlier
    // receiver is skipped. One added meanwhile is not in the list and does not get this message.
    if (Component* c = ref.Get()) {
      m->call(c, arg);
      received = true;
    }
  }
  if (!received && requireReceiver)
    Log::Warning("SendMessage " + std::string(method) + " has no receiver on " + name_ + "!");
}

GameObject* GameObject::Find(std::string_view name) {
  World* w = World::TryGet();
  return w ? w->FindByName(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  World* w = World::TryGet();
  return w ? w->FindByTag(tag) : nullptr;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  if (World* w = World::TryGet()) w->FindAllByTag(tag, out);
}

}  // namespace engine
