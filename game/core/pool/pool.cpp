// Pool: filling, hand-out walks, weighted choice and taking copies back.
#include "game/core/pool/pool.h"

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/pool/pool_settings.h"
#include "game/core/pool/pooled_object_settings.h"

using namespace engine;

namespace engine {

// The names stand in the order of the enum's values (Single is 0, Multi is 1), so a new kind needs
// its name at the matching place and a higher count. The specialization has to come before
// Pool::Reflect, which uses it for the "type" field.
template <>
struct EnumNames<Pool::PoolType> {
  static constexpr const char* kNames[] = {"Single", "Multi"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 2;
};

}  // namespace engine

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

void Pool::MultiPoolPrefab::Reflect(TypeBuilder<MultiPoolPrefab>& t) {
  t.Field("prefab", &MultiPoolPrefab::prefab)
      .Field("weight", &MultiPoolPrefab::weight)
      .Field("isWeightLocked", &MultiPoolPrefab::isWeightLocked);
}

void Pool::Reflect(TypeBuilder<Pool>& t) {
  // The copy lists, inited and isRuntimeCreated are not data fields: a pool read from a file
  // starts unfilled and counts as not runtime-created.
  t.Field("name", &Pool::name)
      .Field("type", &Pool::type)
      .Field("singlePoolPrefab", &Pool::singlePoolPrefab)
      .Field("multiPoolPrefabsList", &Pool::multiPoolPrefabsList)
      .Field("size", &Pool::size)
      .Field("autoSizeIncrement", &Pool::autoSizeIncrement)
      .Field("objectsContainer", &Pool::objectsContainer);
}

Pool::Pool(const PoolSettings& settings)
    : name(settings.name),
      type(settings.type),
      singlePoolPrefab(settings.singlePoolPrefab),
      multiPoolPrefabsList(settings.multiPoolPrefabsList),
      size(settings.size),
      autoSizeIncrement(settings.autoSizeIncrement),
      objectsContainer(settings.objectsContainer),
      isRuntimeCreated(!PoolManager::PoolExists(settings.name)) {}

// Written out by hand so that two pools never hold the same copies: the lists and inited keep
// their defaults. A new setting must be added here too, or copied pools lose it. isRuntimeCreated
// is carried over, not worked out again from the name.
Pool::Pool(const Pool& other)
    : name(other.name),
      type(other.type),
      singlePoolPrefab(other.singlePoolPrefab),
      multiPoolPrefabsList(other.multiPoolPrefabsList),
      size(other.size),
      autoSizeIncrement(other.autoSizeIncrement),
      objectsContainer(other.objectsContainer),
      isRuntimeCreated(other.isRuntimeCreated) {}

Transform* Pool::ObjectsContainer() const {
  // A container that has been destroyed reads as none, so later copies get a null parent.
  GameObject* o = objectsContainer.Get();
  return o ? &o->transform() : nullptr;
}

// --- Filling ---------------------------------------------------------------------------

void Pool::Initialize() {
  if (type == PoolType::Single)
    InitializeSingle();
  else
    InitializeMulti();
}

void Pool::InitializeSingle() {
  pooledObjects = {};
  GameObject* prefab = singlePoolPrefab.Get();
  // Leaving before inited is set means each later request tries to fill again, and logs again,
  // until a template is present.
  if (!prefab) {
    Log::Error("[PoolManager] There's no attached prefab at pool: " + Quoted(name));
    return;
  }
  // A negative size would turn into a huge count when cast, hence the test. With size 0 or less
  // the pool still counts as filled and starts empty.
  pooledObjects.reserve(size > 0 ? static_cast<size_t>(size) : 0);
  for (int i = 0; i < size; ++i) AddCopy(pooledObjects, prefab, " ", -1);
  inited = true;
}

void Pool::InitializeMulti() {
  multiPooledObjects = {};
  // One list per entry, including entries without a template, keeps list index and template index
  // the same.
  multiPooledObjects.resize(multiPoolPrefabsList.size());
  for (size_t index = 0; index < multiPoolPrefabsList.size(); ++index) {
    GameObject* prefab = multiPoolPrefabsList[index].prefab.Get();
    if (!prefab) {
      Log::Error("[PoolManager] There's not attached prefab at pool: " + Quoted(name));
      continue;
    }
    CopyList& list = multiPooledObjects[index];
    list.reserve(size > 0 ? static_cast<size_t>(size) : 0);
    for (int i = 0; i < size; ++i) AddCopy(list, prefab, " ", static_cast<int>(index));
    // A single usable template is enough to count as filled; entries without one keep an empty
    // list and give null when chosen.
    inited = true;
  }
}

GameObject* Pool::AddCopy(CopyList& list, GameObject* prefab, const char* addition, int poolIndex) {
  // NOTE: a missing template is never copied; the pool then simply has nothing to give.
  if (!prefab) return nullptr;
  GameObject* copy = PoolManager::SpawnObject(prefab, ObjectsContainer());
  if (!copy) return nullptr;
  PoolManager* manager = PoolManager::instance.Get();
  // Read after SpawnObject, so the number already includes this copy. The first fill passes " "
  // and growth passes " e", so names end like " 12" or " e13"; without a manager the number is 0.
  const int count = manager ? manager->SpawnedObjectsAmount() : 0;
  copy->SetName(copy->name() + addition + std::to_string(count));
  copy->SetActive(false);
  list.push_back(Ref<GameObject>(copy));
  // An index of -1 marks a single pool. Either hook sees the copy named, inactive and already in
  // its list.
  if (poolIndex < 0)
    InitGenericSingleObject(copy);
  else
    InitGenericMultiObject(poolIndex, copy);
  return copy;
}

// --- Handing out -----------------------------------------------------------------------

GameObject* Pool::GetPooledObject(bool activateObject) { return GetPooledObject(true, activateObject, false, {}); }

GameObject* Pool::GetPooledObject(Vector3 position, bool activateObject) {
  return GetPooledObject(true, activateObject, true, position);
}

GameObject* Pool::GetHierarchyPooledObject(bool activateObject) {
  return GetPooledObject(false, activateObject, false, {});
}

GameObject* Pool::GetHierarchyPooledObject(Vector3 position, bool activateObject) {
  return GetPooledObject(false, activateObject, true, position);
}

GameObject* Pool::GetPooledObject(bool checkTypeActiveSelf, bool activateObject, bool setPosition, Vector3 position) {
  // The flag is inverted because the settings ask the opposite question: whether to test activity
  // in the hierarchy instead of the copy's own flag.
  PooledObjectSettings settings(activateObject, !checkTypeActiveSelf);
  if (setPosition) settings.SetPosition(position);
  return GetPooledObject(settings);
}

// The convenience overloads all end here. A single pool fills itself on first use and searches its
// one list; a multi pool leaves both the filling and the choice of template to
// GetMultiPooledObjectByIndex.
GameObject* Pool::GetPooledObject(const PooledObjectSettings& settings) {
  if (type == PoolType::Single) {
    if (!inited) Initialize();
    // A pool whose template is missing stays unfilled and gives nothing.
    if (!inited) return nullptr;
    return TakeFrom(pooledObjects, singlePoolPrefab.Get(), -1, settings);
  }
  return GetMultiPooledObjectByIndex(-1, settings);
}

GameObject* Pool::GetMultiPooledObjectByIndex(int index, const PooledObjectSettings& settings) {
  if (!inited) Initialize();
  if (!inited) return nullptr;
  if (index == -1) index = PickByWeight();
  // On a single pool there are no per-template lists, so every index ends here with the error and
  // null.
  if (index < 0 || index >= static_cast<int>(multiPooledObjects.size())) {
    Log::Error("[Pool Manager] Prefab index " + std::to_string(index) + " is out of range at pool: " + Quoted(name));
    return nullptr;
  }
  return TakeFrom(multiPooledObjects[index], multiPoolPrefabsList[index].prefab.Get(), index, settings);
}

int Pool::PickByWeight() const {
  // The upper bound is exclusive, so r lies in 1..100. The first entry whose running sum reaches r
  // wins: with weights 50, 30, 20, r = 50 gives index 0, r = 51 gives 1 and r = 81 gives 2. An
  // entry of weight 0 is never reached this way. With weights adding up to only 90, r = 95 falls
  // through to the error and index 0.
  const int r = Random::Range(1, 101);
  int sum = 0;
  for (size_t i = 0; i < multiPoolPrefabsList.size(); ++i) {
    sum += multiPoolPrefabsList[i].weight;
    if (sum >= r) return static_cast<int>(i);
  }
  Log::Error("[Pool Manager] Random value(" + std::to_string(r) +
             ") is out of weights sum range at pool: " + Quoted(name));
  return 0;
}

GameObject* Pool::TakeFrom(CopyList& list, GameObject* prefab, int poolIndex, const PooledObjectSettings& settings) {
  // The index moves on only past a living copy in use; after an erase the next copy has slid into
  // the same slot.
  for (size_t i = 0; i < list.size();) {
    GameObject* copy = list[i].Get();
    if (!copy) {
      // Destroyed by someone else: drop it rather than hand out a dead object.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Nothing marks a copy as taken except its activity. One handed out with activate off is still
    // free, and the next request returns the same copy until the caller activates it. By the
    // hierarchy test, a copy under an inactive parent is free even if its own flag is on.
    const bool inUse = settings.useActiveOnHierarchy ? copy->activeInHierarchy() : copy->activeSelf();
    if (!inUse) {
      SetUp(copy, settings);
      return copy;
    }
    ++i;
  }
  if (!autoSizeIncrement) return nullptr;
  GameObject* copy = AddCopy(list, prefab, " e", poolIndex);
  if (copy) SetUp(copy, settings);
  return copy;
}

void Pool::SetUp(GameObject* object, const PooledObjectSettings& settings) {
  Transform& t = object->transform();
  // The parent comes first because local values are relative to it. When both positions are set,
  // the local one wins, being applied last. Activation closes the sequence, so the copy becomes
  // active already in place.
  if (settings.applyParrent) t.SetParent(settings.Parrent(), true);
  if (settings.applyPosition) t.SetPosition(settings.position);
  if (settings.applyLocalPosition) t.SetLocalPosition(settings.localPosition);
  if (settings.applyEulerRotation) t.SetEulerAngles(settings.eulerRotation);
  if (settings.applyLocalScale) t.SetLocalScale(settings.localScale);
  object->SetActive(settings.activate);
}

const Pool::MultiPoolPrefab& Pool::MultiPoolPrefabByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(multiPoolPrefabsList.size())) {
    Log::Error("[Pool Manager] Prefab index " + std::to_string(index) + " is out of range at pool: " + Quoted(name));
    // Static, so the returned reference stays valid after the call.
    static const MultiPoolPrefab kNone{};
    return kNone;
  }
  return multiPoolPrefabsList[index];
}

// --- Taking back -----------------------------------------------------------------------

template <class F>
void Pool::ForEachCopy(F&& f) {
  // Both kinds of list are walked whatever the pool's type; the unused kind is simply empty. The
  // callback must not add or remove copies, as that would break the running loops.
  for (const Ref<GameObject>& ref : pooledObjects)
    if (GameObject* o = ref.Get()) f(o);
  for (const CopyList& list : multiPooledObjects)
    for (const Ref<GameObject>& ref : list)
      if (GameObject* o = ref.Get()) f(o);
}

void Pool::ReturnToPoolEverything(bool resetParrent) {
  Transform* container = ObjectsContainer();
  ForEachCopy([&](GameObject* o) {
    // Without resetParrent a copy stays under whatever parent its last user gave it.
    if (resetParrent) o->transform().SetParent(container, true);
    o->SetActive(false);
  });
}

void Pool::ResetParrents() {
  Transform* container = ObjectsContainer();
  ForEachCopy([&](GameObject* o) { o->transform().SetParent(container, true); });
}

void Pool::DestroyCopies(CopyList& list) {
  for (const Ref<GameObject>& ref : list)
    if (GameObject* o = ref.Get()) Object::Destroy(o);
  list.clear();
}

void Pool::Clear() {
  // The lists are already empty when the hook runs, so an override cannot reach the old copies
  // through them. Calling Destroy directly skips the hook.
  Destroy();
  OnPoolCleared();
}

// inited stays set, so the next request does not refill the pool to its size: it grows by one
// copy, or gives null when growth is off.
void Pool::Destroy() {
  DestroyCopies(pooledObjects);
  // One (now empty) list per template stays, so a later hand-out grows as it would in a single pool.
  for (CopyList& list : multiPooledObjects) DestroyCopies(list);
}

// --- Editor tools ----------------------------------------------------------------------

bool Pool::IsAllPrefabsAssigned() const {
  if (type == PoolType::Single) return singlePoolPrefab.IsAlive();
  // A multi pool with an empty list passes, since no entry fails the test.
  for (const MultiPoolPrefab& entry : multiPoolPrefabsList)
    if (!entry.prefab.IsAlive()) return false;
  return true;
}

void Pool::RecalculateWeights() {
  int locked = 0;
  int unlocked = 0;
  for (const MultiPoolPrefab& entry : multiPoolPrefabsList) {
    if (entry.isWeightLocked)
      locked += entry.weight;
    else
      ++unlocked;
  }
  // With every entry locked there is nothing to share out, and the division below would be by
  // zero.
  if (unlocked == 0) return;
  const int left = 100 - locked;
  const int share = left / unlocked;
  // The remainder goes out one point at a time to the first unlocked entries, so the total stays
  // 100. With 30 locked and four unlocked entries, 70 is left: share 17, remainder 2, giving 18,
  // 18, 17, 17.
  int remainder = left % unlocked;
  for (MultiPoolPrefab& entry : multiPoolPrefabsList) {
    if (entry.isWeightLocked) continue;
    entry.weight = share;
    if (remainder > 0) {
      ++entry.weight;
      --remainder;
    }
  }
}
