// LevelPoolHandler: building, looking up, emptying and rebuilding the pools.
#include "game/gameplay/spawner/level_pool_handler.h"

#include <concepts>
#include <string>

#include "engine/core/log.h"
#include "game/core/pool/pool.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/pool/pool_settings.h"
#include "game/frontend/store/store_controller.h"
#include "game/frontend/store/store_database.h"
#include "game/frontend/store/store_product.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/spawner/level_objects_spawner.h"

using namespace engine;

namespace {

// Turns the level database into two static lists that pair a type with its pool, and keeps the
// obstacle list in step with the selected environment skin. Building walks the database by index;
// lookups then scan the lists by pointer, so a caller must pass the database's own object, not an
// equal copy. The lists start empty, so InitPools has to run before a lookup can succeed. A skin
// change replaces the obstacle pools alone and leaves the car pools standing.
constexpr int kPoolSize = 5;

/// The position of `productId` among the store's environment skins, counted in
/// the database's order from 0; 0 when no environment skin has that id.
template <class Store>
int EnvironmentSkinIndex(int productId) {
  // The test depends on the template parameter, so a store class without the lookup selects the
  // other branch at compile time instead of failing to build.
  if constexpr (requires {
                  { Store::ProductIdToPrefabIndex(productId, StoreProductType::EnvironmentSkin) } -> std::convertible_to<int>;
                }) {
    return Store::ProductIdToPrefabIndex(productId, StoreProductType::EnvironmentSkin);
  } else {
    // NOTE: the same walk as the store's own lookup, used until the store
    // controller offers it.
    const StoreDatabase* db = Store::Database();
    if (!db) return 0;
    // Counts environment skins only, so other products between them don't shift the result. With a
    // character skin, then environment skins of ids 7 and 9, looking for 9 skips the first, passes
    // 7 and returns 1.
    int index = 0;
    for (const StoreProduct* product : db->Products()) {
      if (!product || product->Type() != StoreProductType::EnvironmentSkin) continue;
      if (product->ID() == productId) return index;
      ++index;
    }
    // An unknown id gives the same result as the first skin, so callers can't tell the two apart.
    return 0;
  }
}

// Both builders test the result: a type whose pool comes back null gets no list entry, and a later
// lookup of it logs an error.
std::shared_ptr<Pool> MakePool(const std::string& name, GameObject* prefab) {
  return PoolManager::AddPool(PoolSettings(name, prefab, kPoolSize, true, nullptr));
}

}  // namespace

int LevelPoolHandler::SelectedSkinIndex() {
  return EnvironmentSkinIndex<StoreController>(GameController::EnvironmentSkinId());
}

// --- Building ------------------------------------------------------------------------------

void LevelPoolHandler::InitPools() {
  // A second set-up must not collide with the names of the first one's pools.
  DestroyObstaclePools();
  DestroyMovablePools();
  BuildObstaclePools();
  BuildMovablePools();
}

void LevelPoolHandler::BuildObstaclePools() {
  // Empties only this list; taking the pools out of PoolManager is the job of
  // DestroyObstaclePools, which both callers run first.
  obstaclePools.clear();
  const LevelDatabase* db = GameController::LevelDatabase();
  if (!db) {
    Log::Error("LevelPoolHandler: no level database to build the obstacle pools from");
    return;
  }
  const int skin = SelectedSkinIndex();
  for (int i = 0; i < db->ObstaclesCount(); ++i) {
    const Obstacle* type = db->GetObstacle(i);
    if (!type) continue;  // the database reported its empty entry when it loaded
    int model = skin;
    // With skin index 3 and a type of two models, 3 >= 2 falls back to model 0. The correction is
    // local to this type, so the next one starts from the selected skin again.
    if (model >= type->SkinsCount() && type->SkinsCount() > 0) {
      Log::Error("LevelPoolHandler: obstacle \"" + type->name() + "\" has no model for environment skin index " +
                 std::to_string(skin) + "; using its first model");
      model = 0;
    }
    GameObject* prefab = type->GetObstaclePrefab(model);
    // The name carries the database index, not the list position: if entry 1 is empty, the list
    // holds Obstacle_0 and Obstacle_2 at positions 0 and 1.
    if (auto pool = MakePool("Obstacle_" + std::to_string(i), prefab)) obstaclePools.emplace_back(type, pool);
  }
}

void LevelPoolHandler::BuildMovablePools() {
  movablePools.clear();
  const LevelDatabase* db = GameController::LevelDatabase();
  if (!db) {
    Log::Error("LevelPoolHandler: no level database to build the car pools from");
    return;
  }
  for (int i = 0; i < db->MovableObjectsCount(); ++i) {
    const MovableObject* type = db->GetMovableObject(i);
    if (!type) continue;
    // A car type has a single prefab whatever the environment skin, which is why a skin change
    // needs no rebuild here.
    if (auto pool = MakePool("Movable_" + std::to_string(i), type->MovablePrefab())) movablePools.emplace_back(type, pool);
  }
}

void LevelPoolHandler::DestroyObstaclePools() {
  // The list holds the handles that DestroyPool needs, so it can be cleared only after the loop.
  for (auto& [type, pool] : obstaclePools) PoolManager::DestroyPool(pool);
  obstaclePools.clear();
}

void LevelPoolHandler::DestroyMovablePools() {
  for (auto& [type, pool] : movablePools) PoolManager::DestroyPool(pool);
  movablePools.clear();
}

// --- Lookups -------------------------------------------------------------------------------

std::shared_ptr<Pool> LevelPoolHandler::GetObstaclePool(const Obstacle* key) {
  for (const auto& [type, pool] : obstaclePools)
    if (type == key) return pool;
  Log::Error("LevelPoolHandler: obstacle \"" + (key ? key->name() : std::string("<none>")) +
             "\" is not in the level database; it has no pool");
  return nullptr;
}

std::shared_ptr<Pool> LevelPoolHandler::GetMovablePool(const MovableObject* key) {
  for (const auto& [type, pool] : movablePools)
    if (type == key) return pool;
  Log::Error("LevelPoolHandler: car \"" + (key ? key->name() : std::string("<none>")) +
             "\" is not in the level database; it has no pool");
  return nullptr;
}

// --- Taking back -----------------------------------------------------------------------------

void LevelPoolHandler::ReturnObstaclesToPool() {
  // The pools stay built and listed, so the next layout can draw from them at once.
  for (const auto& [type, pool] : obstaclePools) pool->ReturnToPoolEverything(false);
}

void LevelPoolHandler::ReturnMovablesToPool() {
  for (const auto& [type, pool] : movablePools) pool->ReturnToPoolEverything(false);
}

void LevelPoolHandler::ReturnEverythingToPool() {
  ReturnObstaclesToPool();
  ReturnMovablesToPool();
}

// --- Environment skin ----------------------------------------------------------------------

void LevelPoolHandler::ResetObstaclesSkinPools(bool withSpawn) {
  ReturnObstaclesToPool();
  DestroyObstaclePools();
  // The listed obstacles were copies of the old models, destroyed with their pools.
  LevelObjectsSpawner::obstacles.clear();
  // The builder reads the selected skin at this moment, so the new selection must be stored in
  // GameController before this method is called.
  BuildObstaclePools();
  // Comes last because the layout needs the new pools. Without it the live obstacle list stays
  // empty until the next layout.
  if (withSpawn) LevelObjectsSpawner::SpawnObstacles(true);
}
