// PoolManager: the game scene's registry of named object pools. Pools come
// from the editor list `poolsList` (filled in Awake) and from AddPool at run
// time (the level's car and obstacle pools, the store's cells and pages).
//
// Execution order -150: its Awake runs before the game's own components, so
// their Awake may already ask for pools. The static operations act on the
// registered manager (`instance`); GetPoolByName and AddPool, called before
// any manager registered, find the one in the scene and set it up first.
//
// The manager also counts every copy its pools make (SpawnObject); the count
// ends each copy's name, so copies of all pools share one sequence.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/pool/pool.h"
#include "game/core/pool/pool_settings.h"

class PoolManager : public engine::Component {
  ENGINE_OBJECT(PoolManager)

 public:
  static void Reflect(engine::TypeBuilder<PoolManager>& t);

  /// The registered manager; empty before the first one woke (or after it was destroyed).
  static engine::Ref<PoolManager> instance;

  // --- Registry (on the registered manager) ----------------------------------------
  /// The pool called `poolName`, or null when no pool has that name.
  static std::shared_ptr<Pool> GetPoolByName(std::string_view poolName);
  /// Creates, registers and fills a pool; null (with an error line) when the name is taken.
  static std::shared_ptr<Pool> AddPool(const PoolSettings& settings);
  /// Destroys the pool's copies and unregisters it.
  static void DestroyPool(const std::shared_ptr<Pool>& pool);
  /// True when a manager is registered and has a pool called `name`.
  static bool PoolExists(std::string_view name);
  /// Counts one more copy on the registered manager and copies `prefab` under
  /// `parent` (the scene root when null), keeping the template's local placement.
  static engine::GameObject* SpawnObject(engine::GameObject* prefab, engine::Transform* parent);

  // --- Editor tools ------------------------------------------------------------------
  /// Forwarders to the pool at `index` of the list; false / nothing when out of range.
  bool IsAllPrefabsAssignedAtPool(int index) const;
  void RecalculateWeightsAtPool(int index);

  /// Copies made by all pools since this manager was created.
  int SpawnedObjectsAmount() const { return spawnedObjectAmount; }
  /// The manager's own container (null when none is set).
  engine::Transform* ObjectsContainerTransform() const;
  /// Every pool in registration order: the editor list first, then the run-time pools.
  const std::vector<std::shared_ptr<Pool>>& PoolsList() const { return poolsList; }

  /// Registers this manager and fills its editor pools, before the game's components wake.
  void Awake() override;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using PoolTable = std::unordered_map<std::string, std::shared_ptr<Pool>, NameHash, std::equal_to<>>;

  /// Builds the table from the list (first of a name wins) and fills every listed pool once.
  void Init();
  /// The registered manager, or the scene's own one registered and set up now; null when none.
  static PoolManager* Registered();

  engine::Ref<engine::GameObject> objectsContainer;
  std::vector<std::shared_ptr<Pool>> poolsList;
  PoolTable poolsDictionary;
  int spawnedObjectAmount = 0;
  bool initDone = false;
};
