// GameObject: a named node of the scene with a Transform and components.
// Objects are created by scene files, templates (Object::Instantiate) or
// code (GameObject::Create) and destroyed with Object::Destroy.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;

class GameObject final : public Object {
  ENGINE_OBJECT(GameObject)

 public:
  /// A new active object at the scene root (callbacks as for any activation).
  static GameObject* Create(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics and rendering layer, 0 to 31.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every parent active; false for templates.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation runs Awake (first time) and OnEnable in the subtree; deactivation
  /// runs OnDisable and stops the subtree's routines.
  void SetActive(bool value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  /// True for objects that belong to a loaded template (never get callbacks).
  bool isTemplate() const { return isTemplate_; }

  // --- Components -------------------------------------------------------------
  /// Adds a component; on an active object its Awake and OnEnable run inside the call.
  template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(T::StaticType())); }
  Component* AddComponent(const TypeInfo& type);
  template <class T> T* GetComponent() const;
  Component* GetComponent(const TypeInfo& type) const;
  template <class T> void GetComponents(std::vector<T*>& out) const;
  /// This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// This object, then its parents.
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the method registered under `method` on every component that has one.
  /// Logs a warning when none has it and `requireReceiver` is set.
  void SendMessage(std::string_view method, const MethodArg& arg = {}, bool requireReceiver = false);

  // --- Scene queries ----------------------------------------------------------
  /// The first object active in the hierarchy with this name (depth-first, scene
  /// order, objects kept across loads last); objects awaiting destruction are skipped.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

 private:
  friend class World;
  friend class Object;
  friend class Transform;
  friend class Component;
  GameObject();

  template <class T> static void CollectInChildren(const GameObject* o, std::vector<T*>& out, bool includeInactive);

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool keptAcrossLoads_ = false;
};

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    const GameObject* o = child->gameObject();
    if (!includeInactive && !o->activeSelf_) continue;
    if (!o->IsAlive()) continue;
    if (T* t = o->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::CollectInChildren(const GameObject* o, std::vector<T*>& out, bool includeInactive) {
  o->GetComponents<T>(out);
  for (Transform* child : o->transform_.children()) {
    const GameObject* c = child->gameObject();
    if ((!includeInactive && !c->activeSelf_) || !c->IsAlive()) continue;
    CollectInChildren<T>(c, out, includeInactive);
  }
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
  CollectInChildren<T>(this, out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine

#include "engine/core/component.h"
