// Pool: inactive copies of one template (a single pool) or of several
// templates chosen by weight (a multi pool), handed out on request and grown
// by one copy when none is free. Pools never track hand-outs: a copy is free
// while it is inactive, so giving it back means deactivating it.
//
// Copies are made through PoolManager::SpawnObject, which counts them on the
// registered manager; that count ends each copy's name. Every copy is held
// through a weak handle, so a copy destroyed by someone else is dropped from
// the pool at the next walk instead of being handed out dead.
//
// Pools are owned by the PoolManager and shared with the code that asks for
// them (std::shared_ptr), so a pool a caller still holds after DestroyPool or
// after the scene ended is an empty, harmless object rather than freed memory.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/core/vector.h"

class PoolSettings;
class PooledObjectSettings;

class Pool {
 public:
  ENGINE_STRUCT(Pool)

  enum class PoolType : int {
    Single = 0,
    Multi = 1,
  };

  /// One template of a multi pool with its share of the hand-outs.
  struct MultiPoolPrefab {
    ENGINE_STRUCT(MultiPoolPrefab)
    static void Reflect(engine::TypeBuilder<MultiPoolPrefab>& t);

    engine::Ref<engine::GameObject> prefab;
    /// Percent; the weights of a pool are meant to add up to 100.
    int weight = 0;
    /// Kept by RecalculateWeights.
    bool isWeightLocked = false;
  };

  /// An empty single pool (filled from a data file).
  Pool() = default;
  /// A pool described by `settings`; runtime-created when no pool of its name is registered yet.
  explicit Pool(const PoolSettings& settings);
  /// Copies the settings only: the copy starts unfilled and holds no copies.
  Pool(const Pool& other);
  Pool& operator=(const Pool&) = delete;
  virtual ~Pool() = default;

  static void Reflect(engine::TypeBuilder<Pool>& t);

  // --- Settings ----------------------------------------------------------------------
  const std::string& Name() const { return name; }
  PoolType Type() const { return type; }
  engine::GameObject* SinglePoolPrefab() const { return singlePoolPrefab.Get(); }
  int MultiPoolPrefabsAmount() const { return static_cast<int>(multiPoolPrefabsList.size()); }
  int Size() const { return size; }
  bool AutoSizeIncrement() const { return autoSizeIncrement; }
  /// The parent of the copies; null means the scene root.
  engine::Transform* ObjectsContainer() const;
  bool IsRuntimeCreated() const { return isRuntimeCreated; }
  /// True once the pool has been filled.
  bool IsInited() const { return inited; }
  /// The copies of a single pool, in hand-out order.
  const std::vector<engine::Ref<engine::GameObject>>& PooledObjects() const { return pooledObjects; }
  /// The copies of a multi pool, one list per template index.
  const std::vector<std::vector<engine::Ref<engine::GameObject>>>& MultiPooledObjects() const {
    return multiPooledObjects;
  }

  // --- Filling -----------------------------------------------------------------------
  /// Fills the pool with `size` inactive copies per template. A missing template
  /// logs an error; a single pool without one stays unfilled and hands out nothing.
  void Initialize();

  // --- Handing out -------------------------------------------------------------------
  // Each returns the copy, valid for this call only (keep a Ref), or null when
  // none is free and the pool may not grow. The pool is filled first if needed.

  /// Free means not active by its own flag.
  engine::GameObject* GetPooledObject(bool activateObject = true);
  /// As above, and moves the copy to the world `position`.
  engine::GameObject* GetPooledObject(engine::Vector3 position, bool activateObject = true);
  /// Free means not active in the hierarchy.
  engine::GameObject* GetHierarchyPooledObject(bool activateObject = true);
  engine::GameObject* GetHierarchyPooledObject(engine::Vector3 position, bool activateObject = true);
  /// The general form behind the four above.
  engine::GameObject* GetPooledObject(bool checkTypeActiveSelf, bool activateObject, bool setPosition,
                                      engine::Vector3 position);
  /// A copy set up as `settings` says; a multi pool picks its template by weight.
  engine::GameObject* GetPooledObject(const PooledObjectSettings& settings);
  /// A copy of template `index` of a multi pool (-1: pick by weight).
  engine::GameObject* GetMultiPooledObjectByIndex(int index, const PooledObjectSettings& settings);
  /// Template entry `index` of a multi pool; an empty entry (with a log line) when out of range.
  const MultiPoolPrefab& MultiPoolPrefabByIndex(int index) const;

  // --- Taking back -------------------------------------------------------------------
  /// Deactivates every copy; with `resetParrent`, first puts each back under the container.
  void ReturnToPoolEverything(bool resetParrent = false);
  /// Puts every copy back under the container without deactivating it.
  void ResetParrents();
  /// Destroys every copy, empties the lists, then calls OnPoolCleared.
  void Clear();
  /// Destroys every copy and empties the lists.
  void Destroy();

  // --- Editor tools ------------------------------------------------------------------
  /// True when every template is set.
  bool IsAllPrefabsAssigned() const;
  /// The unlocked entries share equally what the locked ones leave of 100.
  void RecalculateWeights();

 protected:
  /// Called for every new copy of a single pool.
  virtual void InitGenericSingleObject(engine::GameObject* /*object*/) {}
  /// Called for every new copy of a multi pool.
  virtual void InitGenericMultiObject(int /*poolIndex*/, engine::GameObject* /*object*/) {}
  /// Called after Clear.
  virtual void OnPoolCleared() {}

 private:
  using CopyList = std::vector<engine::Ref<engine::GameObject>>;

  void InitializeSingle();
  void InitializeMulti();
  /// Makes one inactive copy of `prefab` named with `addition` and the manager's count.
  engine::GameObject* AddCopy(CopyList& list, engine::GameObject* prefab, const char* addition, int poolIndex);
  /// The first free copy of `list` (dropping dead ones), or a new one when the pool may grow.
  engine::GameObject* TakeFrom(CopyList& list, engine::GameObject* prefab, int poolIndex,
                               const PooledObjectSettings& settings);
  /// The template index for r in 1..100, or 0 (with an error line) when the weights fall short.
  int PickByWeight() const;
  static void SetUp(engine::GameObject* object, const PooledObjectSettings& settings);
  static void DestroyCopies(CopyList& list);
  template <class F>
  void ForEachCopy(F&& f);

  std::string name;
  PoolType type = PoolType::Single;
  engine::Ref<engine::GameObject> singlePoolPrefab;
  std::vector<MultiPoolPrefab> multiPoolPrefabsList;
  int size = 10;
  bool autoSizeIncrement = true;
  /// The container's object (a transform is not an engine object of its own).
  engine::Ref<engine::GameObject> objectsContainer;
  bool isRuntimeCreated = false;
  bool inited = false;
  CopyList pooledObjects;
  std::vector<CopyList> multiPooledObjects;
};
