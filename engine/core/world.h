// World: every scene object, the lifecycle rules and the per-frame callback
// lists. Engine-internal; game code uses GameObject, Component and Object.
//
// Callback list rule (Update, LateUpdate, FixedUpdate): lists are sorted by
// (execution order, creation order). Components that join while a list is
// walked join after the walk; components that leave are nulled and skipped,
// and the list is compacted after the walk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/invoke_scheduler.h"
#include "engine/core/object_id.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

class GameObject;
class Component;
class Object;
class Transform;
class TypeInfo;

/// Reusable vectors for nested passes (activation inside activation), so
/// that steady play does not allocate. Use through ScratchScope.
template <class T>
struct ScratchStack {
  std::vector<std::unique_ptr<std::vector<T>>> levels;
  size_t depth = 0;
  std::vector<T>& Push() {
    if (depth == levels.size()) levels.push_back(std::make_unique<std::vector<T>>());
    auto& v = *levels[depth++];
    v.clear();
    return v;
  }
  void Pop() { levels[--depth]->clear(); }
};

template <class T>
class ScratchScope {
 public:
  explicit ScratchScope(ScratchStack<T>& s) : stack_(s), v_(s.Push()) {}
  ~ScratchScope() { stack_.Pop(); }
  std::vector<T>& operator*() { return v_; }
  std::vector<T>* operator->() { return &v_; }

 private:
  ScratchStack<T>& stack_;
  std::vector<T>& v_;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world of the running engine.
  static World& Get();
  static World* TryGet();

  // --- Objects -------------------------------------------------------------------
  /// A new object; scene objects start at the root, template objects belong to no scene.
  GameObject* NewObject(std::string name, bool isTemplate);
  Component* NewComponent(GameObject* owner, const TypeInfo& type);
  /// Runs Awake and OnEnable, in execution order, for the components of `objects`
  /// (and their subtrees when `subtrees`) that are active in the hierarchy.
  void ActivateTree(GameObject* root);
  void ActivateComponents(std::vector<Component*>& components);
  void DeactivateTree(GameObject* root);
  void OnComponentEnabledChanged(Component* c);

  /// While a scene or template is being built, AddComponent and SetActive run no callbacks.
  bool IsBuilding() const { return buildDepth_ > 0; }
  void BeginBuild() { ++buildDepth_; }
  void EndBuild() { --buildDepth_; }

  GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepLocal);
  /// Links a freshly built child under a parent (building only: no callbacks, local placement kept).
  void LinkChild(GameObject* parent, GameObject* child);
  /// Turns a built root (and its subtree) into template matter.
  void MakeTemplateRoot(GameObject* root);
  /// Brings the active flags of a built tree up to date.
  void RefreshActive(GameObject* root) { RecomputeActive(root, nullptr); }

  // --- Destruction -----------------------------------------------------------------
  void Destroy(Object* object, float delay);
  void DestroyImmediate(Object* object);
  /// Runs the deferred destructions queued so far (end of frame).
  void FlushDestroyed();
  /// Destroys every scene object not kept across loads (scene change).
  void DestroySceneObjects();
  /// Destroys everything, templates included (shutdown).
  void DestroyAll();

  // --- Roots and queries -------------------------------------------------------------
  const std::vector<GameObject*>& Roots() const { return roots_; }
  const std::vector<GameObject*>& KeptRoots() const { return keptRoots_; }
  void AttachRoot(GameObject* o);
  void DetachRoot(GameObject* o);
  void KeepAcrossLoads(GameObject* o);
  GameObject* FindByName(std::string_view name) const;
  GameObject* FindByTag(std::string_view tag) const;
  void FindAllByTag(std::string_view tag, std::vector<GameObject*>& out) const;
  /// Every live scene object, depth-first in scene order, kept objects last.
  template <class F>
  void ForEachObject(F&& f) const;

  // --- Frame phases ------------------------------------------------------------------
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void SendApplicationFocus(bool focus);
  void SendApplicationPause(bool paused);

  RoutineScheduler& Routines() { return routines_; }
  InvokeScheduler& Invokes() { return invokes_; }
  uint64_t NextSeq() { return nextSeq_++; }

 private:
  struct CallbackList {
    std::vector<Component*> items;
    std::vector<Component*> joining;
    bool walking = false;
    bool holes = false;
  };
  struct DelayedDestroy {
    ObjectId id;
    double due;
  };

  void List(Component* c);
  void Unlist(Component* c);
  static void Insert(CallbackList& list, Component* c);
  static void Remove(CallbackList& list, Component* c);
  static void FinishWalk(CallbackList& list);
  template <class F>
  void Walk(CallbackList& list, F&& call);
  template <class F>
  void SendToEnabled(F&& call);
  void QueueStart(Component* c);
  void MarkDyingTree(GameObject* o);
  void RunDestruction(Object* object);
  void DestroyComponentNow(Component* c, bool runCallbacks);
  void DestroyObjectNow(GameObject* o);
  void CollectTree(GameObject* o, std::vector<GameObject*>& out) const;
  void RecomputeActive(GameObject* root, std::vector<GameObject*>* changed);
  static void SetTemplateTree(GameObject* root, bool isTemplate);
  struct StartEntry {
    Ref<Component> component;
    int order;
    uint64_t seq;
  };
  GameObject* CloneTree(const GameObject* src, std::unordered_map<ObjectId, ObjectId, ObjectIdHash>& map,
                        std::vector<Component*>& created);

  std::vector<GameObject*> roots_;
  std::vector<GameObject*> keptRoots_;
  std::vector<GameObject*> templateRoots_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<StartEntry> startQueue_;
  std::vector<StartEntry> startScratch_;
  ScratchStack<Component*> componentScratch_;
  ScratchStack<GameObject*> objectScratch_;
  CallbackList update_, lateUpdate_, fixedUpdate_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  uint64_t nextSeq_ = 1;
  int buildDepth_ = 0;
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {

namespace detail {
template <class F>
void ForEachInTree(GameObject* o, F& f) {
  if (!o->IsAlive()) return;
  f(o);
  for (Transform* child : o->transform().children()) ForEachInTree(child->gameObject(), f);
}
}  // namespace detail

template <class F>
void World::ForEachObject(F&& f) const {
  for (GameObject* r : roots_) detail::ForEachInTree(r, f);
  for (GameObject* r : keptRoots_) detail::ForEachInTree(r, f);
}

}  // namespace engine
