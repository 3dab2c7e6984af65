// Scene objects' lifecycle: creation, activation, the frame callback lists,
// instantiation and deferred destruction. The rules are documented in
// component.h (per callback) and engine.h (frame order).
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Runs scene objects and their components from creation to deletion. ActivateComponents calls
// Awake and OnEnable by execution order and queues Start for RunStarts; after that, Walk calls the
// frame callbacks from sorted lists. Destroy only marks and queues, and FlushDestroyed later runs
// the last callbacks and frees the memory. Callbacks may re-enter this code, so state flags are
// set before the callback they record, and the frame lists put off changes of length while they
// are walked.
World* gWorld = nullptr;

int OrderOf(const Component* c) { return c->GetType().executionOrder; }

}  // namespace

World::World() {
  assert(!gWorld && "only one World at a time");
  gWorld = this;
  startQueue_.reserve(256);
  startScratch_.reserve(256);
  destroyQueue_.reserve(64);
  for (CallbackList* l : {&update_, &lateUpdate_, &fixedUpdate_}) l->items.reserve(1024);
}

// DestroyAll runs callbacks that may still call World::Get() or start routines, so the routine and
// delayed-call stores are emptied after it and gWorld is cleared last.
World::~World() {
  DestroyAll();
  routines_.Clear();
  invokes_.Clear();
  gWorld = nullptr;
}

World& World::Get() {
  assert(gWorld && "no engine is running");
  return *gWorld;
}

World* World::TryGet() { return gWorld; }

// --- Creation ----------------------------------------------------------------------

GameObject* World::NewObject(std::string name, bool isTemplate) {
  auto* o = new GameObject();
  o->name_ = std::move(name);
  o->isTemplate_ = isTemplate;
  if (isTemplate) {
    templateRoots_.push_back(o);
  } else {
    AttachRoot(o);
    o->activeInHierarchy_ = o->activeSelf_;
  }
  return o;
}

Component* World::NewComponent(GameObject* owner, const TypeInfo& type) {
  if (!type.createComponent) {
    Log::Error("Cannot add component " + type.name + ": it is abstract or not a component");
    return nullptr;
  }
  Component* c = type.createComponent();
  c->gameObject_ = owner;
  c->seq_ = NextSeq();
  owner->components_.emplace_back(c);
  // While building, or on an inactive object, Awake is put off. Otherwise it runs before the
  // caller gets the pointer, so it cannot see fields the caller sets afterwards.
  if (!IsBuilding() && owner->activeInHierarchy_) {
    ScratchScope<Component*> list(componentScratch_);
    list->push_back(c);
    ActivateComponents(*list);
  }
  return c;
}

// --- Activation --------------------------------------------------------------------

void World::RecomputeActive(GameObject* root, std::vector<GameObject*>* changed) {
  Transform* p = root->transform_.parent_;
  bool parentActive = p ? p->gameObject_->activeInHierarchy_ : true;
  // One false term is enough: an object with activeSelf_ true under an inactive parent gets false.
  // Templates and dying objects are never made active.
  bool now = !root->isTemplate_ && root->activeSelf_ && parentActive && root->IsAlive();
  if (now != root->activeInHierarchy_) {
    root->activeInHierarchy_ = now;
    if (changed) changed->push_back(root);
  }
  // The flag above is stored first because each child reads its parent's flag. Parents therefore
  // also precede their children in `changed`.
  for (Transform* child : root->transform_.children_) RecomputeActive(child->gameObject_, changed);
}

void World::ActivateTree(GameObject* root) {
  ScratchScope<GameObject*> changed(objectScratch_);
  RecomputeActive(root, &*changed);
  if (IsBuilding()) return;
  ScratchScope<Component*> comps(componentScratch_);
  // The newly active objects share one list, so execution order holds across the whole tree and
  // not just within one object.
  for (GameObject* o : *changed)
    if (o->activeInHierarchy_)
      for (auto& c : o->components_) comps->push_back(c.get());
  ActivateComponents(*comps);
}

// Takes each component through Awake, OnEnable and the start queue before turning to the next. The
// sort is stable, so equal orders keep the caller's sequence: 0, -50, 0 runs as -50, then the two
// zeros as given.
void World::ActivateComponents(std::vector<Component*>& components) {
  std::stable_sort(components.begin(), components.end(),
                   [](const Component* a, const Component* b) { return OrderOf(a) < OrderOf(b); });
  // Hold refs: a callback may destroy components later in the list.
  for (Component*& raw : components) {
    Ref<Component> ref(raw);
    Component* c = ref.Get();
    if (!c) continue;
    GameObject* o = c->gameObject_;
    if (!o->activeInHierarchy_) continue;
    if (!c->awoken_) {
      // Set before the call, so an activation started from inside Awake does not run Awake a
      // second time.
      c->awoken_ = true;
      List(c);
      c->Awake();
      if (!ref || !o->activeInHierarchy_) continue;
    }
    // enabled_ is the requested state; enabledState_ records that OnEnable has run without a
    // matching OnDisable. Comparing them keeps the two callbacks paired.
    if (c->enabled_ && !c->enabledState_) {
      c->enabledState_ = true;
      c->OnEnable();
      if (ref && !c->started_) QueueStart(c);
    }
  }
}

void World::DeactivateTree(GameObject* root) {
  ScratchScope<GameObject*> changed(objectScratch_);
  RecomputeActive(root, &*changed);
  if (IsBuilding()) return;
  for (GameObject* o : *changed) {
    if (o->activeInHierarchy_) continue;
    for (auto& cp : o->components_) {
      Component* c = cp.get();
      if (!c) continue;
      if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
      }
      // Also reaches components that were already disabled. Disabling just the component, in
      // OnComponentEnabledChanged, does not stop its routines.
      routines_.StopAll(c);
    }
  }
}

void World::OnComponentEnabledChanged(Component* c) {
  GameObject* o = c->gameObject_;
  // The caller must have stored enabled_ already. Before Awake there is nothing to notify, since
  // ActivateComponents reads enabled_ itself when it wakes the component.
  if (IsBuilding() || !o->activeInHierarchy_ || !c->awoken_) return;
  if (c->enabled_ && !c->enabledState_) {
    c->enabledState_ = true;
    c->OnEnable();
    if (c->IsAlive() && !c->started_) QueueStart(c);
  } else if (!c->enabled_ && c->enabledState_) {
    c->enabledState_ = false;
    c->OnDisable();
  }
}

void World::QueueStart(Component* c) {
  // Disabling and enabling a component before its Start must not queue it twice.
  if (c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.push_back({Ref<Component>(c), OrderOf(c), c->seq_});
}

// --- Frame callback lists -----------------------------------------------------------

void World::Insert(CallbackList& list, Component* c) {
  // Inserting now would shift items under Walk's index and could reallocate the vector, so
  // newcomers wait in `joining` until FinishWalk.
  if (list.walking) {
    list.joining.push_back(c);
    return;
  }
  // Sorted by order, then seq: with (0,3), (0,9), (10,1) in the list, a new (0,5) lands between
  // the first two.
  auto it = std::upper_bound(list.items.begin(), list.items.end(), c, [](const Component* a, const Component* b) {
    return OrderOf(a) < OrderOf(b) || (OrderOf(a) == OrderOf(b) && a->seq_ < b->seq_);
  });
  list.items.insert(it, c);
}

void World::Remove(CallbackList& list, Component* c) {
  auto j = std::find(list.joining.begin(), list.joining.end(), c);
  if (j != list.joining.end()) list.joining.erase(j);
  auto it = std::find(list.items.begin(), list.items.end(), c);
  if (it == list.items.end()) return;
  // During a walk the slot is emptied instead of erased, which keeps the later indexes in place
  // and lets Walk skip it.
  if (list.walking) {
    *it = nullptr;
    list.holes = true;
  } else {
    list.items.erase(it);
  }
}

void World::FinishWalk(CallbackList& list) {
  // Must be cleared first: otherwise Insert would push into `joining` while the loop below
  // iterates over it.
  list.walking = false;
  // Holes go before the insertions, since Insert's comparison dereferences the entries.
  if (list.holes) {
    std::erase(list.items, nullptr);
    list.holes = false;
  }
  for (Component* c : list.joining) Insert(list, c);
  list.joining.clear();
}

void World::List(Component* c) {
  if (c->listed_) return;
  c->listed_ = true;
  unsigned flags = c->GetType().callbacks;
  if (flags & kCallbackUpdate) Insert(update_, c);
  if (flags & kCallbackLateUpdate) Insert(lateUpdate_, c);
  if (flags & kCallbackFixedUpdate) Insert(fixedUpdate_, c);
}

void World::Unlist(Component* c) {
  if (!c->listed_) return;
  c->listed_ = false;
  unsigned flags = c->GetType().callbacks;
  if (flags & kCallbackUpdate) Remove(update_, c);
  if (flags & kCallbackLateUpdate) Remove(lateUpdate_, c);
  if (flags & kCallbackFixedUpdate) Remove(fixedUpdate_, c);
}

template <class F>
void World::Walk(CallbackList& list, F&& call) {
  list.walking = true;
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    // Checked at the moment of the call, so a component that an earlier callback disabled or
    // marked for destruction gets no call in this walk.
    if (c && c->started_ && c->enabledState_ && c->IsAlive()) call(c);
  }
  FinishWalk(list);
}

void World::RunStarts() {
  // A Start may create objects that queue further starts. These run in another round of the same
  // call, so a newcomer of order -5 still runs after this round's entry of order 10. The loop ends
  // when a round queues nothing.
  while (!startQueue_.empty()) {
    startScratch_.swap(startQueue_);
    std::sort(startScratch_.begin(), startScratch_.end(), [](const StartEntry& a, const StartEntry& b) {
      return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    for (StartEntry& e : startScratch_) {
      Component* c = e.component.Get();
      if (!c) continue;
      // Cleared even when the component is disabled now, so that a later enabling can queue it
      // again.
      c->startQueued_ = false;
      if (c->enabledState_ && !c->started_) {
        c->started_ = true;
        c->Start();
      }
    }
    startScratch_.clear();
  }
}

void World::RunFixedUpdate() { Walk(fixedUpdate_, [](Component* c) { c->FixedUpdate(); }); }
void World::RunUpdate() { Walk(update_, [](Component* c) { c->Update(); }); }
void World::RunLateUpdate() { Walk(lateUpdate_, [](Component* c) { c->LateUpdate(); }); }

template <class F>
void World::SendToEnabled(F&& call) {
  // Collect first: a receiver may create, destroy or deactivate objects.
  std::vector<Ref<Component>> targets;
  ForEachObject([&](GameObject* o) {
    if (!o->activeInHierarchy_) return;
    for (auto& c : o->components_)
      if (c->enabledState_) targets.emplace_back(c.get());
  });
  for (auto& r : targets)
    if (Component* c = r.Get()) call(c);
}

void World::SendApplicationFocus(bool focus) {
  SendToEnabled([focus](Component* c) { c->OnApplicationFocus(focus); });
}

void World::SendApplicationPause(bool paused) {
  SendToEnabled([paused](Component* c) { c->OnApplicationPause(paused); });
}

// --- Roots and queries -------------------------------------------------------------

void World::AttachRoot(GameObject* o) {
  auto& roots = o->keptAcrossLoads_ ? keptRoots_ : roots_;
  if (std::find(roots.begin(), roots.end(), o) == roots.end()) roots.push_back(o);
}

void World::DetachRoot(GameObject* o) {
  std::erase(roots_, o);
  std::erase(keptRoots_, o);
}

void World::KeepAcrossLoads(GameObject* o) {
  if (o->isTemplate_) return;
  GameObject* root = o;
  while (root->transform_.parent_) root = root->transform_.parent_->gameObject_;
  if (root != o) Log::Warning("DontDestroyOnLoad works on root objects; keeping the root of " + o->name_);
  if (root->keptAcrossLoads_) return;
  // Detach, flag, attach, in this order: AttachRoot chooses its list by keptAcrossLoads_.
  // DestroySceneObjects then passes the object by, because it goes through roots_ alone.
  DetachRoot(root);
  root->keptAcrossLoads_ = true;
  AttachRoot(root);
}

namespace {
// Depth-first search that tests a parent before its children. An inactive object ends its branch,
// since nothing below it can be active.
template <class Pred>
GameObject* FindFirst(GameObject* o, Pred& pred) {
  if (!o->activeInHierarchy() || !o->IsAlive()) return nullptr;
  if (pred(o)) return o;
  for (Transform* child : o->transform().children())
    if (GameObject* f = FindFirst(child->gameObject(), pred)) return f;
  return nullptr;
}
}  // namespace

GameObject* World::FindByName(std::string_view name) const {
  auto pred = [name](GameObject* o) { return o->name() == name; };
  for (GameObject* r : roots_)
    if (GameObject* f = FindFirst(r, pred)) return f;
  for (GameObject* r : keptRoots_)
    if (GameObject* f = FindFirst(r, pred)) return f;
  return nullptr;
}

GameObject* World::FindByTag(std::string_view tag) const {
  auto pred = [tag](GameObject* o) { return o->tag() == tag; };
  for (GameObject* r : roots_)
    if (GameObject* f = FindFirst(r, pred)) return f;
  for (GameObject* r : keptRoots_)
    if (GameObject* f = FindFirst(r, pred)) return f;
  return nullptr;
}

void World::FindAllByTag(std::string_view tag, std::vector<GameObject*>& out) const {
  ForEachObject([&](GameObject* o) {
    if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
  });
}

// --- Instantiation -----------------------------------------------------------------

GameObject* World::CloneTree(const GameObject* src, std::unordered_map<ObjectId, ObjectId, ObjectIdHash>& map,
                             std::vector<Component*>& created) {
  // The copy stays outside the scene lists until Instantiate has the whole tree. The template and
  // keep-across-loads flags are not carried over.
  auto* o = new GameObject();
  o->name_ = src->name_;
  o->tag_ = src->tag_;
  o->layer_ = src->layer_;
  o->activeSelf_ = src->activeSelf_;
  o->transform_.localPosition_ = src->transform_.localPosition_;
  o->transform_.localRotation_ = src->transform_.localRotation_;
  o->transform_.localScale_ = src->transform_.localScale_;
  o->transform_.eulerHint_ = src->transform_.eulerHint_;
  o->transform_.hasEulerHint_ = src->transform_.hasEulerHint_;
  map[src->GetInstanceId()] = o->GetInstanceId();
  for (const auto& sc : src->components_) {
    if (!sc->IsAlive()) continue;
    const TypeInfo& type = sc->GetType();
    if (!type.createComponent) continue;
    Component* c = type.createComponent();
    c->gameObject_ = o;
    c->seq_ = NextSeq();
    c->enabled_ = sc->enabled_;
    // Base class fields are in this list too, because Base<>() copies them. The pointers must be
    // Component pointers when they turn into void*, since FromReflectSelf casts back through
    // Component.
    for (const FieldInfo& f : type.fields)
      f.copy(static_cast<void*>(c), static_cast<const void*>(static_cast<const Component*>(sc.get())));
    o->components_.emplace_back(c);
    map[sc->GetInstanceId()] = c->GetInstanceId();
    created.push_back(c);
  }
  for (Transform* child : src->transform_.children_) {
    if (!child->gameObject_->IsAlive()) continue;
    GameObject* cc = CloneTree(child->gameObject_, map, created);
    cc->transform_.parent_ = &o->transform_;
    o->transform_.children_.push_back(&cc->transform_);
  }
  return o;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool /*keepLocal*/) {
  if (!original || !original->IsAlive()) {
    Log::Error("Instantiate: the original object is missing");
    return nullptr;
  }
  // A copy may not hang in a template, so it becomes a scene root instead.
  if (parent && parent->gameObject_->isTemplate_) parent = nullptr;
  std::unordered_map<ObjectId, ObjectId, ObjectIdHash> map;
  std::vector<Component*> created;
  GameObject* copy = CloneTree(original, map, created);
  copy->name_ = original->name_ + "(copy)";
  // References that point inside the copied hierarchy now point into the copy.
  RefVisitor remap = [&map](ObjectId& id) {
    // With 7 mapped to 20, a field holding 7 becomes 20, while an id from outside the copied tree,
    // say 9, stays 9.
    auto it = map.find(id);
    if (it != map.end()) id = it->second;
  };
  for (Component* c : created)
    for (const FieldInfo& f : c->GetType().fields)
      if (f.visitRefs) f.visitRefs(static_cast<void*>(c), remap);
  if (parent) {
    copy->transform_.parent_ = parent;
    parent->children_.push_back(&copy->transform_);
  } else {
    AttachRoot(copy);
  }
  RecomputeActive(copy, nullptr);
  // Comes last, so that Awake finds references redirected, the parent set and the active flags
  // computed.
  if (!IsBuilding() && copy->activeInHierarchy_) ActivateComponents(created);
  return copy;
}

void World::LinkChild(GameObject* parent, GameObject* child) {
  // Leaves the old parent or root list before joining the new one. The child must not be an
  // ancestor of `parent`, or the recursive walks below would not end.
  if (child->transform_.parent_) std::erase(child->transform_.parent_->children_, &child->transform_);
  DetachRoot(child);
  std::erase(templateRoots_, child);
  child->transform_.parent_ = &parent->transform_;
  parent->transform_.children_.push_back(&child->transform_);
  SetTemplateTree(child, parent->isTemplate_);
  // Updates flags only: no OnEnable or OnDisable runs from here, whatever changes.
  RecomputeActive(child, nullptr);
}

void World::SetTemplateTree(GameObject* root, bool isTemplate) {
  root->isTemplate_ = isTemplate;
  for (Transform* c : root->transform_.children_) SetTemplateTree(c->gameObject_, isTemplate);
}

void World::MakeTemplateRoot(GameObject* root) {
  if (root->transform_.parent_) return;
  DetachRoot(root);
  SetTemplateTree(root, true);
  if (std::find(templateRoots_.begin(), templateRoots_.end(), root) == templateRoots_.end())
    templateRoots_.push_back(root);
  RecomputeActive(root, nullptr);
}

// --- Destruction -------------------------------------------------------------------

void World::MarkDyingTree(GameObject* o) {
  ObjectRegistry::MarkDying(o->GetInstanceId());
  for (auto& c : o->components_) ObjectRegistry::MarkDying(c->GetInstanceId());
  for (Transform* child : o->transform_.children_) MarkDyingTree(child->gameObject_);
}

void World::Destroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  // Only the id is kept, as the object may be gone by then. At time 12.0 a delay of 1.5 gives due
  // 13.5; zero or negative delays go straight to the queue.
  if (delay > 0.0f) {
    delayedDestroy_.push_back({object->GetInstanceId(), Time::timeAsDouble() + delay});
    return;
  }
  if (auto* o = dynamic_cast<GameObject*>(object)) {
    if (o->isTemplate_) {
      Log::Error("Destroying a template is not allowed: " + o->name_);
      return;
    }
    MarkDyingTree(o);
  } else {
    ObjectRegistry::MarkDying(object->GetInstanceId());
  }
  destroyQueue_.push_back(object->GetInstanceId());
}

void World::DestroyImmediate(Object* object) {
  // ResolveDying also accepts objects already marked by Destroy, so one waiting in the queue can
  // go now; FlushDestroyed later passes over its id.
  if (!object || !ObjectRegistry::ResolveDying(object->GetInstanceId())) return;
  if (auto* o = dynamic_cast<GameObject*>(object)) MarkDyingTree(o);
  else ObjectRegistry::MarkDying(object->GetInstanceId());
  RunDestruction(object);
}

void World::FlushDestroyed() {
  if (!delayedDestroy_.empty()) {
    double now = Time::timeAsDouble();
    for (size_t i = 0; i < delayedDestroy_.size();) {
      // No ++i after an erase, as the next entry has moved into slot i. Destroy with zero delay
      // only queues, and the loop below handles it in this same flush.
      if (delayedDestroy_[i].due <= now) {
        ObjectId id = delayedDestroy_[i].id;
        delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
        if (Object* o = ObjectRegistry::Resolve(id)) Destroy(o, 0.0f);
      } else {
        ++i;
      }
    }
  }
  // Walked by index with size() read each time: a callback that calls Destroy appends to this
  // queue, and that object goes in the same flush.
  for (size_t i = 0; i < destroyQueue_.size(); ++i)
    if (Object* o = ObjectRegistry::ResolveDying(destroyQueue_[i])) RunDestruction(o);
  destroyQueue_.clear();
}

void World::RunDestruction(Object* object) {
  if (auto* o = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(o);
    return;
  }
  // Anything that is not a GameObject is taken to be a Component, so no other kind of Object may
  // be passed in.
  auto* c = static_cast<Component*>(object);
  GameObject* owner = c->gameObject_;
  DestroyComponentNow(c, true);
  auto& comps = owner->components_;
  // The erase deletes the component, so it follows the callbacks, and the search starts only now
  // because those may have changed the vector.
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == c) { comps.erase(it); break; }
}

void World::DestroyComponentNow(Component* c, bool runCallbacks) {
  if (runCallbacks && c->enabledState_) {
    c->enabledState_ = false;
    c->OnDisable();
  }
  c->enabledState_ = false;
  routines_.StopAll(c);
  invokes_.Drop(c);
  // A component that never woke gets no OnDestroy, which keeps Awake and OnDestroy paired.
  if (runCallbacks && c->awoken_) c->OnDestroy();
  // OnDestroy may have started routines or delayed calls on itself; drop them too.
  routines_.StopAll(c);
  invokes_.Drop(c);
  Unlist(c);
}

void World::CollectTree(GameObject* o, std::vector<GameObject*>& out) const {
  out.push_back(o);
  for (Transform* child : o->transform_.children_) CollectTree(child->gameObject_, out);
}

void World::DestroyObjectNow(GameObject* root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  // The OnDisable calls for the whole tree run before the first OnDestroy. DestroyComponentNow
  // then finds enabledState_ false and does not repeat them.
  for (GameObject* o : tree) {
    for (auto& c : o->components_)
      if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
      }
  }
  for (GameObject* o : tree) {
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) DestroyComponentNow(c.get(), true);
  }
  // Callbacks may have re-parented parts of the tree; take the current tree.
  tree.clear();
  CollectTree(root, tree);
  if (Transform* p = root->transform_.parent_) {
    std::erase(p->children_, &root->transform_);
    root->transform_.parent_ = nullptr;
  } else {
    DetachRoot(root);
    std::erase(templateRoots_, root);
  }
  // CollectTree lists parents before children, so going backwards deletes children first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    o->transform_.children_.clear();
    delete o;
  }
}

void World::DestroySceneObjects() {
  // Copied because each destruction removes its root from roots_.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    if (ObjectRegistry::ResolveDying(r->GetInstanceId())) DestroyImmediate(r);
}

void World::DestroyAll() {
  // Pending destructions go first, then scene objects, kept objects and templates.
  // DestroyImmediate is used for the templates because Destroy refuses them.
  FlushDestroyed();
  DestroySceneObjects();
  std::vector<GameObject*> kept = keptRoots_;
  for (GameObject* r : kept) DestroyImmediate(r);
  std::vector<GameObject*> templates = templateRoots_;
  for (GameObject* r : templates) DestroyImmediate(r);
  startQueue_.clear();
  delayedDestroy_.clear();
}

}  // namespace engine
