// PoolManager: registration, the pool table and the copy counter.
#include "game/core/pool/pool_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

using namespace engine;

// Keeps named pools in two containers that share ownership: poolsList holds the order of
// registration and poolsDictionary finds a pool by name. Editor pools arrive through the
// hand-written poolsList field and are entered by Init, run-time pools arrive through AddPool, and
// both paths end in Pool::Initialize. GetPoolByName and AddPool go through Registered, which can
// find a manager in the world and set it up, while DestroyPool, PoolExists and SpawnObject look no
// further than instance.
Ref<PoolManager> PoolManager::instance;

namespace {

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

/// Loads one pool of the editor list, naming the field of any error as "poolsList[i].field".
bool LoadPool(const nlohmann::json& value, Pool& pool, LoadContext& ctx) {
  if (!value.is_object()) {
    ctx.Error("expected an object of pool fields");
    return false;
  }
  const TypeInfo& type = Pool::StaticType();
  // Kept because the loop overwrites ctx.field. Each key must extend the pool's own path, giving
  // "poolsList[0].a" and then "poolsList[0].b", not "poolsList[0].a.b".
  const std::string field = ctx.field;
  bool ok = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    ctx.field = field + "." + it.key();
    const FieldInfo* f = type.FindField(it.key());
    if (!f) {
      ctx.Error("unknown field of Pool");
      ok = false;
      continue;
    }
    // The load stands left of &&, so the remaining fields still load and report their errors after
    // one has failed.
    ok = f->load(ToReflectSelf(&pool), it.value(), ctx) && ok;
  }
  ctx.field = field;
  return ok;
}

}  // namespace

void PoolManager::Reflect(TypeBuilder<PoolManager>& t) {
  t.ExecutionOrder(-150).Field("objectsContainer", &PoolManager::objectsContainer);

  // The list owns its pools through shared pointers, which no field codec
  // copies the right way, so the field's load, copy and reference walk are
  // written out here.
  FieldInfo pools;
  pools.name = "poolsList";
  pools.load = [](void* self, const nlohmann::json& value, LoadContext& ctx) {
    PoolManager* m = FromReflectSelf<PoolManager>(self);
    if (!value.is_array()) {
      ctx.Error("expected an array of pools");
      return false;
    }
    // Loading replaces the list, so a second load does not append to the first.
    m->poolsList.clear();
    const std::string field = ctx.field;
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      auto pool = std::make_shared<Pool>();
      ok = LoadPool(value[i], *pool, ctx) && ok;
      // A pool with errors is kept with the fields that did load; the failure travels in the
      // return value.
      m->poolsList.push_back(std::move(pool));
    }
    ctx.field = field;
    return ok;
  };
  pools.copy = [](void* dst, const void* src) {
    PoolManager* to = FromReflectSelf<PoolManager>(dst);
    const PoolManager* from = FromReflectSelf<PoolManager>(src);
    to->poolsList.clear();
    // Copies the Pool itself. Copying the pointer would leave two managers filling and destroying
    // the same pool.
    for (const auto& pool : from->poolsList) to->poolsList.push_back(std::make_shared<Pool>(*pool));
  };
  pools.visitRefs = [](void* self, const RefVisitor& visit) {
    // References sit inside the pools, not in the manager, so the walk goes through the reflected
    // fields of each pool and skips those that have no visitRefs.
    for (const auto& pool : FromReflectSelf<PoolManager>(self)->poolsList)
      for (const FieldInfo& f : Pool::StaticType().fields)
        if (f.visitRefs) f.visitRefs(ToReflectSelf(pool.get()), visit);
  };
  t.Info().fields.push_back(std::move(pools));
}

// --- Set-up ----------------------------------------------------------------------------

void PoolManager::Awake() {
  // Registered before Init, so a SpawnObject call made while the pools fill counts on this
  // manager.
  instance = Ref<PoolManager>(this);
  Init();
}

void PoolManager::Init() {
  // NOTE: a lookup before this manager's own Awake may already have set it up.
  if (initDone) return;
  // Set before the work, so a nested call returns at once and no pool is filled twice.
  initDone = true;
  poolsDictionary.clear();
  // The iterator advances only past a kept pool, since erase already returns the next one. A list
  // of A, null, A, B ends as A, B with one error logged.
  for (auto it = poolsList.begin(); it != poolsList.end();) {
    // This refers to the list's own element, so it must not be used once erase has run.
    const std::shared_ptr<Pool>& pool = *it;
    if (!pool) {
      it = poolsList.erase(it);
      continue;
    }
    if (poolsDictionary.contains(pool->Name())) {
      // Only the first pool of a name can ever be asked for; filling the others would only leak copies.
      Log::Error("[Pool manager] Pool name " + Quoted(pool->Name()) +
                 " is used by more than one pool; only the first one is kept.");
      it = poolsList.erase(it);
      continue;
    }
    poolsDictionary.emplace(pool->Name(), pool);
    ++it;
  }
  // Filling waits until the table is complete, so each listed name can be looked up while the
  // first pool fills.
  for (const auto& pool : poolsList) pool->Initialize();
}

// Returns the registered manager, or else takes the first one found on an object that is not a
// template, registers it and runs Init. That manager's later Awake registers it again, and
// initDone stops a second fill.
PoolManager* PoolManager::Registered() {
  if (PoolManager* m = instance.Get()) return m;
  World* world = World::TryGet();
  if (!world) return nullptr;
  PoolManager* found = nullptr;
  world->ForEachObject([&found](GameObject* o) {
    if (!found && !o->isTemplate()) found = o->GetComponent<PoolManager>();
  });
  if (!found) return nullptr;
  instance = Ref<PoolManager>(found);
  found->Init();
  return found;
}

// --- Registry --------------------------------------------------------------------------

std::shared_ptr<Pool> PoolManager::GetPoolByName(std::string_view poolName) {
  PoolManager* m = Registered();
  if (!m) return nullptr;
  // NameHash and std::equal_to<> are transparent, so the string_view is looked up without building
  // a std::string.
  auto it = m->poolsDictionary.find(poolName);
  return it == m->poolsDictionary.end() ? nullptr : it->second;
}

std::shared_ptr<Pool> PoolManager::AddPool(const PoolSettings& settings) {
  PoolManager* m = Registered();
  if (!m) {
    Log::Error("[Pool manager] Adding a new pool failed. There is no pool manager in the scene for pool " +
               Quoted(settings.name) + ".");
    return nullptr;
  }
  // Tested before the pool is built, so a refused name costs no copies and leaves the owner's
  // entry alone.
  if (m->poolsDictionary.contains(settings.name)) {
    Log::Error("[Pool manager] Adding a new pool failed. Name " + Quoted(settings.name) + " already exists.");
    return nullptr;
  }
  auto pool = std::make_shared<Pool>(settings);
  // Entered in both containers before Initialize, so the pool can already be found by name while
  // it fills.
  m->poolsDictionary.emplace(pool->Name(), pool);
  m->poolsList.push_back(pool);
  pool->Initialize();
  return pool;
}

void PoolManager::DestroyPool(const std::shared_ptr<Pool>& pool) {
  if (!pool) return;
  // Runs before the manager is looked up, so the copies go even when no manager is registered.
  pool->Destroy();
  PoolManager* m = instance.Get();
  if (!m) return;
  // Unregister this very pool only: a pool that was refused its name must not take the owner's entry with it.
  if (auto it = m->poolsDictionary.find(pool->Name()); it != m->poolsDictionary.end() && it->second == pool)
    m->poolsDictionary.erase(it);
  std::erase(m->poolsList, pool);
}

bool PoolManager::PoolExists(std::string_view name) {
  // Does not search the world: before a manager registers, this gives false even for a name in the
  // scene's editor list, where GetPoolByName would set the manager up and find it.
  PoolManager* m = instance.Get();
  return m && m->poolsDictionary.contains(name);
}

GameObject* PoolManager::SpawnObject(GameObject* prefab, Transform* parent) {
  // Raised before the copy is made, so code that runs during Instantiate already sees the new
  // number. Without a manager the copy is still made, but not counted.
  if (PoolManager* m = instance.Get()) ++m->spawnedObjectAmount;
  return Object::Instantiate(prefab, parent);
}

// --- Editor tools ----------------------------------------------------------------------

bool PoolManager::IsAllPrefabsAssignedAtPool(int index) const {
  if (index < 0 || index >= static_cast<int>(poolsList.size())) return false;
  return poolsList[index]->IsAllPrefabsAssigned();
}

void PoolManager::RecalculateWeightsAtPool(int index) {
  if (index < 0 || index >= static_cast<int>(poolsList.size())) return;
  poolsList[index]->RecalculateWeights();
}

Transform* PoolManager::ObjectsContainerTransform() const {
  GameObject* o = objectsContainer.Get();
  return o ? &o->transform() : nullptr;
}

ENGINE_REGISTER_TYPE(PoolManager);
