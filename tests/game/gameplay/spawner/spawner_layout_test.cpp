// Laying a level out: obstacles and cars from their types' pools, in record
// order, placed by their records; the pools' names, sizes and growth; the
// same copies handed out again for the next level; the environment skin's
// rebuild of the obstacle pools; and broken level data.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/pool/pool.h"
#include "game/core/pool/pool_manager.h"
#include "game/frontend/store/store_controller.h"
#include "game/frontend/store/store_database.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/spawner/level_pool_handler.h"
#include "tests/game/gameplay/spawner/spawner_fixture.h"

using namespace engine;
using namespace spawner_test;

namespace {

// Checks how level records become active copies from the pools, and what happens to those copies
// when the level, the environment skin or the data changes. The fixture only writes a mixed level;
// each test starts the scene itself, so it can choose a skin or database first. Tests then drive
// the level controller and the pool handler, and compare the spawner's lists with the level's
// records and with the contents of the pools. The skin tests add their own store database and
// recognise a model by its material.
class SpawnerLayout : public SpawnerTest {
 protected:
  void SetUp() override {
    SpawnerTest::SetUp();
    // Five obstacles of four types and three cars of three types. The block appears twice, as
    // records 0 and 4, so one pool has to serve two records.
    levelA = WriteLevel("level_a", 8, 8,
                        {{"block", 0, 0, 0}, {"cones", 2, 1, 90}, {"explosive_barrel", 5, 0, 0},
                         {"moving_barrier", 7, 7, 0}, {"block", 4, 6, 180}},
                        {{kCar, 0, 2, 0, true}, {kLong, 5, 3, 90}, {kVan, 6, 5, 180, true}});
  }

  // Membership is by identity, not by name: the object must be one of the pool's own copies. The
  // const_cast is there only to build the Ref that the search compares with.
  static bool InPool(const std::shared_ptr<Pool>& pool, const GameObject* o) {
    const auto& copies = pool->PooledObjects();
    return std::find(copies.begin(), copies.end(), Ref<GameObject>(const_cast<GameObject*>(o))) != copies.end();
  }

  // A set ignores order, so two layouts compare equal when they use the same objects, whichever
  // record each one serves.
  static std::set<const GameObject*> Objects() {
    std::set<const GameObject*> out;
    for (const ObstacleController* o : Obstacles()) out.insert(o->gameObject());
    for (const MovableController* c : Cars()) out.insert(c->gameObject());
    return out;
  }

  std::string levelA;
};

TEST_F(SpawnerLayout, LaysTheLevelOutInRecordOrderFromEachTypesPool) {
  Start({levelA});
  const Level* level = LevelAsset(levelA);
  ASSERT_EQ(LevelController::CurrentLevel(), level);

  // Fatal, because the loop below uses the level's indices on the spawner's list.
  ASSERT_EQ(LevelObjectsSpawner::ObstaclesCount(), level->ObstaclesCount());
  for (int i = 0; i < level->ObstaclesCount(); ++i) {
    SCOPED_TRACE("obstacle " + std::to_string(i));
    const ObstacleData record = level->GetObstacle(i);
    ObstacleController* o = LevelObjectsSpawner::GetObstacle(i);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Data().Obstacle(), record.Obstacle());
    EXPECT_EQ(o->Data().Position(), record.Position());
    EXPECT_TRUE(o->gameObject()->activeInHierarchy());
    EXPECT_EQ(o->transform().localScale(), Vector3::One());
    EXPECT_TRUE(InPool(LevelPoolHandler::GetObstaclePool(record.Obstacle()), o->gameObject()));
    // Adding 360 before the remainder brings a record's angle into 0 to 359: 180 gives 540 % 360 =
    // 180, and -90 would give 270.
    EXPECT_NEAR(o->EulerAngles().y, static_cast<float>((record.Angle() + 360) % 360), 1e-4f);
  }
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), level->MovableObjectsCount());
  for (int i = 0; i < level->MovableObjectsCount(); ++i) {
    SCOPED_TRACE("car " + std::to_string(i));
    const MovableObjectData record = level->GetMovableObject(i);
    MovableController* car = LevelObjectsSpawner::GetCar(i);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Data().MovableObject(), record.MovableObject());
    EXPECT_EQ(car->Data().Position(), record.Position());
    EXPECT_EQ(car->finish(), record.Finish());
    EXPECT_TRUE(car->gameObject()->activeInHierarchy());
    EXPECT_EQ(car->transform().localScale(), Vector3::One());
    EXPECT_TRUE(InPool(LevelPoolHandler::GetMovablePool(record.MovableObject()), car->gameObject()));
  }
  EXPECT_EQ(ErrorCount(), 0) << Errors();
}

TEST_F(SpawnerLayout, PoolsAreNamedByTypeIndexStartAtFiveAndGrowOnlyWhenALevelNeedsMore) {
  // Seven blocks are two more than a new pool's five copies, and the level uses no other type, so
  // only the block pool has a reason to grow.
  const std::string crowded = WriteLevel("crowded", 8, 8,
                                         {{"block", 0, 0, 0}, {"block", 1, 0, 0}, {"block", 2, 0, 0}, {"block", 3, 0, 0},
                                          {"block", 4, 0, 0}, {"block", 5, 0, 0}, {"block", 6, 0, 0}},
                                         {});
  Start({levelA, crowded});
  // The database lists four car types, so indices 0 to 3 must exist for them; the obstacle types
  // are expected to fill the same range, with nothing at index 4.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(PoolManager::PoolExists("Obstacle_" + std::to_string(i)));
    EXPECT_TRUE(PoolManager::PoolExists("Movable_" + std::to_string(i)));
  }
  EXPECT_FALSE(PoolManager::PoolExists("Obstacle_4"));
  const auto blocks = LevelPoolHandler::GetObstaclePool(Type("block"));
  ASSERT_EQ(blocks, PoolManager::GetPoolByName("Obstacle_0"));
  // The first level needs only two blocks, so the pool still has its starting size.
  EXPECT_EQ(blocks->PooledObjects().size(), 5u);
  EXPECT_EQ(blocks->Type(), Pool::PoolType::Single);
  EXPECT_TRUE(blocks->AutoSizeIncrement());
  EXPECT_EQ(blocks->ObjectsContainer(), nullptr);

  // The handle taken above is kept across this call, so the size check below shows that the same
  // pool grew from 5 to 7 and was not replaced by a larger one.
  LevelController::InitLevel(LevelAsset(crowded));
  EXPECT_EQ(LevelObjectsSpawner::ObstaclesCount(), 7);
  EXPECT_EQ(blocks->PooledObjects().size(), 7u) << "two more copies for a level of seven blocks";
  EXPECT_EQ(LevelPoolHandler::GetObstaclePool(Type("cones"))->PooledObjects().size(), 5u);
}

// Levels are laid out from the same copies: nothing is made or destroyed per
// level, and a copy a level does not use stays inactive in its pool.
TEST_F(SpawnerLayout, TheNextLayoutReusesTheSameCopies) {
  Start({levelA});
  const std::set<const GameObject*> first = Objects();
  // Taken after the first layout, when the pools already hold enough copies; from here on the
  // number must not move.
  const int made = PoolManager::instance->SpawnedObjectsAmount();
  // Several rounds, each with a frame step, so that copies leaking one per level or destroyed at
  // the end of a frame would show up.
  for (int round = 0; round < 3; ++round) {
    LevelController::InitLevel(LevelAsset(levelA));
    Step();
  }
  EXPECT_EQ(Objects(), first);
  EXPECT_EQ(PoolManager::instance->SpawnedObjectsAmount(), made);
  // Counts active copies over all the obstacle pools. The level lists five obstacles, so a sixth
  // active copy would be one left over from an earlier layout.
  int active = 0;
  for (const auto& [type, pool] : LevelPoolHandler::obstaclePools)
    for (const auto& copy : pool->PooledObjects()) active += copy->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, LevelObjectsSpawner::ObstaclesCount());
}

TEST_F(SpawnerLayout, ATornDownLevelLeavesEveryCopyInItsPool) {
  Start({levelA});
  LevelController::DestroyLevel();
  for (const auto* pools : {&LevelPoolHandler::obstaclePools})
    for (const auto& [type, pool] : *pools)
      for (const auto& copy : pool->PooledObjects()) EXPECT_FALSE(copy->activeSelf());
  for (const auto& [type, pool] : LevelPoolHandler::movablePools)
    for (const auto& copy : pool->PooledObjects()) EXPECT_FALSE(copy->activeSelf());
}

// --- Environment skins -----------------------------------------------------------------------

class SpawnerSkins : public SpawnerLayout {
 protected:
  void PrepareScene() override {
    SpawnerLayout::PrepareScene();
    // The two environment skins stand on either side of a character skin. The skin index counts
    // environment skins only, so Park (id 10) is index 0 and Town (id 11) is index 1, although
    // Town is third in the list.
    StoreController::instance->storeDatabase = MakeAsset<StoreDatabase>(R"({"type": "StoreDatabase", "products": [
      {"type": "EnvironmentSkinProduct", "name": "Park", "id": 10},
      {"type": "CharacterSkinProduct", "name": "CarsRed", "id": 0, "carColors": {"bodyColors": [[1, 0, 0, 1]]}},
      {"type": "EnvironmentSkinProduct", "name": "Town", "id": 11}]})");
  }

  /// The material of the first block's body: which skin's model it is.
  static std::string BlockBody(const ObstacleController* block) {
    // Goes through the collidable part to the child named "Body"; a block model without either
    // would break this lookup.
    GameObject* body = block->collidablePart->transform().Find("Body")->gameObject();
    return body->GetComponent<MeshRenderer>()->sharedMaterial()->name();
  }
};

TEST_F(SpawnerSkins, PoolsCopyTheModelOfTheSelectedEnvironmentSkin) {
  struct Case {
    int environmentSkinId;
    const char* material;
  };
  // Id 10 is skin index 0 and gives concrete, id 11 is index 1 and gives brick. Id 9 matches no
  // product and must end up at index 0 again, straight after the brick case, so a model left from
  // the previous case would be noticed.
  const Case cases[] = {{10, "concrete"}, {11, "brick"}, {9, "concrete"} /* not a skin: the first model */};
  Start({levelA});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environmentSkinId);
    // The order matters: the pools take their models from the skin selected when they are set up,
    // and the level is then laid out from those pools.
    GameController::SetEnvironmentSkinId(c.environmentSkinId);
    LevelPoolHandler::InitPools();
    LevelController::InitLevel(LevelAsset(levelA));
    ASSERT_NE(LevelObjectsSpawner::GetObstacle(0), nullptr);
    EXPECT_NE(BlockBody(LevelObjectsSpawner::GetObstacle(0)).find(c.material), std::string::npos);
  }
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "already exists"), 0) << "a second set-up replaces the pools";
}

TEST_F(SpawnerSkins, SkinChangeDuringPlayRebuildsThePoolsAndLaysEveryObstacleOutAgain) {
  // Selected before the start, so the first pools hold the concrete model and the later check for
  // brick proves a rebuild.
  GameController::SetEnvironmentSkinId(10);
  Start({levelA});
  const Level* level = LevelAsset(levelA);
  // A bonus took one obstacle away meanwhile.
  ObstacleController* removed = LevelObjectsSpawner::GetObstacle(1);
  // Index 1 is the cones. The copy is both switched off and taken off the list, leaving four
  // listed obstacles where the level has five records.
  removed->gameObject()->SetActive(false);
  LevelObjectsSpawner::obstacles.erase(LevelObjectsSpawner::obstacles.begin() + 1);

  GameController::SetEnvironmentSkinId(11);
  // Passing true also lays the obstacles out again. The second call comes before any frame has
  // passed, so it has to replace pools and copies that were only just made, without logging an
  // error.
  LevelPoolHandler::ResetObstaclesSkinPools(true);
  LevelPoolHandler::ResetObstaclesSkinPools(true);
  Step();
  EXPECT_EQ(ErrorCount(), 0) << Errors();
  ASSERT_EQ(LevelObjectsSpawner::ObstaclesCount(), level->ObstaclesCount()) << "all of them, the removed one too";
  for (ObstacleController* o : Obstacles()) {
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->gameObject()->activeInHierarchy());
    EXPECT_EQ(o->transform().localScale(), Vector3::One());
  }
  EXPECT_NE(BlockBody(LevelObjectsSpawner::GetObstacle(0)).find("brick"), std::string::npos);
  // Finding a pool by type and by name must lead to the same new pool; a stale entry in either
  // place would make them differ.
  EXPECT_EQ(LevelPoolHandler::GetObstaclePool(Type("block")), PoolManager::GetPoolByName("Obstacle_0"));
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), level->MovableObjectsCount()) << "the cars are not touched";
}

TEST_F(SpawnerSkins, SkinChangeOnTheWinScreenRebuildsThePoolsWithoutLayingAnythingOut) {
  GameController::SetEnvironmentSkinId(10);
  Start({levelA});
  GameController::SetEnvironmentSkinId(11);
  // Passing false rebuilds the pools but leaves the obstacle list empty and every copy inactive,
  // until the next level is laid out.
  LevelPoolHandler::ResetObstaclesSkinPools(false);
  EXPECT_EQ(LevelObjectsSpawner::ObstaclesCount(), 0);
  for (const auto& [type, pool] : LevelPoolHandler::obstaclePools)
    for (const auto& copy : pool->PooledObjects()) EXPECT_FALSE(copy->activeSelf());
  // The next layout must draw on the rebuilt pools, so the first block now has the brick body.
  LevelController::InitLevel(LevelAsset(levelA));
  EXPECT_NE(BlockBody(LevelObjectsSpawner::GetObstacle(0)).find("brick"), std::string::npos);
}

TEST_F(SpawnerSkins, AnObstacleTypeWithoutTheSkinsModelFallsBackToItsFirstModel) {
  // This type has a single model, so the only valid index is 0, while the skin selected below asks
  // for index 1.
  WriteAsset("test/one_skin_block", R"({"type": "Obstacle", "size": [1, 1],
    "obstaclePrefabs": [{"template": "templates/obstacles/models/block_0"}]})");
  // The level is empty on purpose: the error and the fallback come from setting up the pools, not
  // from placing an obstacle.
  const std::string level = WriteLevel("one_skin", 4, 4, {}, {});
  nlohmann::json doc = {{"type", "LevelDatabase"}, {"levels", {level}}, {"obstacles", {"test/one_skin_block"}},
                        {"movableObjects", nlohmann::json::array()}};
  GameController::SetEnvironmentSkinId(11);
  StartScene(MakeAsset<LevelDatabase>(doc.dump()));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "has no model for environment skin index 1; using its first model"),
            1);
  auto pool = PoolManager::GetPoolByName("Obstacle_0");
  ASSERT_NE(pool, nullptr);
  // Compares the pool's source template with the type's model 0 by pointer, so the check needs no
  // obstacle laid out.
  EXPECT_EQ(pool->SinglePoolPrefab(), AssetDatabase::Load<Obstacle>("test/one_skin_block")->GetObstaclePrefab(0));
}

// --- Broken level data -----------------------------------------------------------------------

TEST_F(SpawnerLayout, ATypeOutsideTheDatabaseOrWithoutItsComponentIsLeftOutWithAnError) {
  // A well-formed type that is never listed in the database below, so there is no pool for it.
  WriteAsset("test/stray_block", R"({"type": "Obstacle", "size": [1, 1],
    "obstaclePrefabs": [{"template": "templates/obstacles/models/block_0"}]})");
  nlohmann::json level = {{"type", "Level"}, {"size", {6, 6}}, {"swipe", 1}, {"swipe2", 2}, {"swipe3", 3}};
  // Three records with three outcomes: a type the database doesn't list, a listed type whose
  // template lacks the controller, and a good block at (2, 0).
  level["obstacles"] = {{{"obstacle", "test/stray_block"}, {"position", {0, 0}}, {"angle", 0}},
                        {{"obstacle", "levels/obstacles/barrier_1x1"}, {"position", {1, 0}}, {"angle", 0}},
                        {{"obstacle", "templates/obstacles/block"}, {"position", {2, 0}}, {"angle", 0}}};
  // Both types are called "car_1x2", but only the one under "test/cars" is listed. The lookup must
  // go by the asset itself, since a match by name would accept both.
  level["movableObjects"] = {{{"movableObject", "levels/cars/car_1x2"}, {"position", {0, 2}}, {"angle", 0}},
                             {{"movableObject", "test/cars/car_1x2"}, {"position", {2, 2}}, {"angle", 0}}};
  WriteAsset("test/broken", level.dump());
  // The good level comes first and is the one laid out at the start, so the broken one is loaded
  // by a separate call.
  nlohmann::json doc = {{"type", "LevelDatabase"},
                        {"levels", {levelA, "test/broken"}},
                        {"obstacles", {"templates/obstacles/block", "levels/obstacles/barrier_1x1"}},
                        {"movableObjects", {"test/cars/car_1x2"}}};
  StartScene(MakeAsset<LevelDatabase>(doc.dump()));
  // The first level uses types this small database doesn't list, such as the cones, so its errors
  // are dropped before the counts below.
  log().Clear();
  LevelController::InitLevel(LevelAsset("test/broken"));
  EXPECT_EQ(LevelObjectsSpawner::ObstaclesCount(), 1);
  // Records left out leave no gap: the block is record 2 of the level but entry 0 of the spawner's
  // list.
  EXPECT_EQ(LevelObjectsSpawner::GetObstacle(0)->Data().Position(), Vector2Int(2, 0));
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "\"stray_block\" is not in the level database"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "\"car_1x2\" is not in the level database"), 1);
  // The number in the message is the record's index in the level, not a place in the spawner's
  // list.
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "has no ObstacleController; obstacle 1 is left out"), 1);
  // This type does have a pool, so a copy was taken before the missing controller was noticed; it
  // must not stay active in the scene.
  for (const auto& copy : LevelPoolHandler::GetObstaclePool(AssetDatabase::Load<Obstacle>("levels/obstacles/barrier_1x1"))
                              ->PooledObjects())
    EXPECT_FALSE(copy->activeSelf()) << "the copy without a controller went back to its pool";
}

}  // namespace
