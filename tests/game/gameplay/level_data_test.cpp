// Level records: the shipped database, bounded lookups, tutorials by level
// identity, colour packs, and the load-time checks of broken data.
#include <gtest/gtest.h>

#include "engine/core/field_codec.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/gameplay/level/color_pack.h"
#include "game/gameplay/level/game_configurations.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/level/tutorial_database.h"
#include "tests/game/gameplay/gameplay_fixture.h"

using namespace engine;
using gameplay_test::GameplayTest;

namespace {

// The shipped records name templates made of meshes and colliders, so these
// tests load them with the modules that read those components.
class LevelData : public GameplayTest {
 protected:
  // The modules go in after the base SetUp has made the engine and before a test loads its first
  // record. Mode None reads render components without drawing. The templates are copied beside the
  // fixture's own assets, and a failed copy throws, so the test fails here and not later with
  // missing prefabs.
  void SetUp() override {
    GameplayTest::SetUp();
    InstallPhysics(engine());
    RenderOptions render;
    render.mode = RenderMode::None;
    InstallRendering(engine(), render);
    std::filesystem::copy(std::filesystem::path(CARPARK_ASSET_DIR) / "templates", assetDir() / "templates",
                          std::filesystem::copy_options::recursive);
  }
};

TEST_F(LevelData, ShippedDatabaseLoadsEveryLevelAndTypeWithoutErrors) {
  auto* db = AssetDatabase::Load<LevelDatabase>("levels/level_database");
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->LevelsCount(), 160);
  EXPECT_EQ(db->ObstaclesCount(), 4);
  EXPECT_EQ(db->MovableObjectsCount(), 2);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);

  // One record is checked field by field, so that a loader which mixes up fields is noticed and
  // not just one that loses whole levels.
  const Level* level = db->GetLevel(2);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Size(), Vector2Int(6, 6));
  EXPECT_EQ(level->Swipe(), 3);
  EXPECT_EQ(level->Swipe2(), 5);
  EXPECT_EQ(level->Swipe3(), 7);
  // An assertion and not an expectation, because the lookup by index below depends on it.
  ASSERT_EQ(level->ObstaclesCount(), 1);
  // Pointers are compared: the level must refer to the database's own obstacle record and not to
  // an equal second one.
  EXPECT_EQ(level->GetObstacle(0).Obstacle(), db->GetObstacle(0));
  EXPECT_EQ(level->GetObstacle(0).Position(), Vector2Int(3, 0));
  ASSERT_EQ(level->MovableObjectsCount(), 3);
  MovableObjectData car = level->GetMovableObject(1);
  EXPECT_EQ(car.MovableObject(), db->GetMovableObject(0));
  EXPECT_EQ(car.MovableObject()->Size(), Vector2Int(1, 2));
  EXPECT_EQ(car.Angle(), 180);
  EXPECT_TRUE(car.Finish());
  EXPECT_FLOAT_EQ(car.Color().r, 0.90f);
  ASSERT_NE(car.MovableObject()->MovablePrefab(), nullptr);
  EXPECT_EQ(car.MovableObject()->MovablePrefab()->name(), "Car_1x2");
  EXPECT_EQ(db->GetObstacle(0)->SkinsCount(), 2);
  EXPECT_NE(db->GetObstacle(0)->GetObstaclePrefab(0), nullptr);
}

TEST_F(LevelData, DatabaseGettersAnswerOutOfRangeIndicesWithNull) {
  auto* db = AssetDatabase::Load<LevelDatabase>("levels/level_database");
  ASSERT_NE(db, nullptr);
  // Messages from loading are dropped, so the final count covers the lookups alone.
  log().Clear();
  EXPECT_EQ(db->GetLevel(-1), nullptr);
  // The count itself is the first index past the end.
  EXPECT_EQ(db->GetLevel(db->LevelsCount()), nullptr);
  // Index 0 and the path lead to the same object, because a loaded asset is shared and not read
  // again.
  EXPECT_EQ(db->GetLevel(0), AssetDatabase::Load<Level>("levels/level_0"));
  EXPECT_EQ(db->GetObstacle(db->ObstaclesCount()), nullptr);
  EXPECT_EQ(db->GetMovableObject(-1), nullptr);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0) << "the database getters fail quietly";
}

TEST_F(LevelData, RecordGettersWithABadIndexLogAndGiveAnEmptyRecord) {
  auto* level = AssetDatabase::Load<Level>("levels/level_0");
  // This level has a single car, so 1 is its first bad index. It has no obstacles, so for those
  // even 0 is bad.
  MovableObjectData car = level->GetMovableObject(1);
  EXPECT_EQ(car.MovableObject(), nullptr);
  ObstacleData obstacle = level->GetObstacle(0);
  EXPECT_EQ(obstacle.Obstacle(), nullptr);
  EXPECT_EQ(AssetDatabase::Load<Obstacle>("levels/obstacles/barrier_1x1")->GetObstaclePrefab(1), nullptr);
  // One message for each of the three bad lookups: the car, the obstacle and the prefab.
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "has no"), 3);
}

TEST_F(LevelData, ALevelWithoutGoalCarsHasEveryFinishFlagOff) {
  auto* level = AssetDatabase::Load<Level>("levels/level_3");
  // Makes sure the loop below has cars to look at, since an empty level would pass unnoticed.
  ASSERT_EQ(level->MovableObjectsCount(), 2);
  for (int i = 0; i < level->MovableObjectsCount(); ++i) EXPECT_FALSE(level->GetMovableObject(i).Finish());
}

TEST_F(LevelData, ANewLevelStartsAtFifteenByFifteen) {
  auto* level = MakeAsset<Level>(R"({"type": "Level"})");
  EXPECT_EQ(level->Size(), Vector2Int(15, 15));
}

TEST_F(LevelData, BrokenLevelDataIsReportedAtLoad) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The first two records fall at different places, from 5 to 4 and from 4 to 3, so both
  // neighbouring pairs must be compared. The third has rising limits, which leaves the car without
  // a type as its one error.
  const Case cases[] = {
      {R"({"type": "Level", "swipe": 5, "swipe2": 4, "swipe3": 9})", "swipe limits must not fall"},
      {R"({"type": "Level", "swipe": 1, "swipe2": 4, "swipe3": 3})", "swipe limits must not fall"},
      {R"({"type": "Level", "swipe": 1, "swipe2": 2, "swipe3": 3, "movableObjects": [{"position": [0, 0]}]})",
       "car 0 has no car type"},
  };
  for (const Case& c : cases) {
    log().Clear();
    MakeAsset<Level>(c.json);
    EXPECT_EQ(log().CountContaining(LogLevel::Error, c.error), 1) << c.json;
  }
  log().Clear();
  // The limits may stay level but not fall, so 2, 2, 2 passes.
  MakeAsset<Level>(R"({"type": "Level", "swipe": 2, "swipe2": 2, "swipe3": 2})");
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0) << "equal limits keep the order";
}

TEST_F(LevelData, SizesAreTwoIntegers) {
  LoadContext ctx;
  ctx.file = "test";
  // The result is not kept, because the message is what counts: 3.5 is a number but not an
  // integer.
  AssetDatabase::CreateInline(nlohmann::json::parse(R"({"type": "Level", "size": [3.5, 2]})"), ctx);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "expected two integers"), 1);
}

TEST_F(LevelData, TutorialIsFoundByLevelIdentityNotByContents) {
  // The twins have identical contents, so a lookup that compared fields would also find a tutorial
  // for twin_a, which no entry names.
  WriteAsset("levels/twin_a", R"({"type": "Level", "swipe": 1, "swipe2": 2, "swipe3": 3})");
  WriteAsset("levels/twin_b", R"({"type": "Level", "swipe": 1, "swipe2": 2, "swipe3": 3})");
  // Both entries name twin_b. The first has one step and the second none, so the step count also
  // shows which one was returned.
  auto* db = MakeAsset<TutorialDatabase>(R"({"type": "TutorialDatabase", "tutorials": [
      {"level": "levels/twin_b", "steps": [{"carId": 0, "direction": 2}]},
      {"level": "levels/twin_b", "steps": []}]})");
  const Level* a = AssetDatabase::Load<Level>("levels/twin_a");
  const Level* b = AssetDatabase::Load<Level>("levels/twin_b");
  EXPECT_EQ(db->GetTutorial(a), nullptr);
  const TutorialInfo* found = db->GetTutorial(b);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, &db->Tutorials()[0]) << "the earlier of two entries";
  EXPECT_EQ(found->Level(), b);
  ASSERT_EQ(found->StepsCount(), 1);
  // Direction 2 in the record stands for Right.
  EXPECT_EQ(found->GetStep(0).Direction(), TutorialInfo::SwipeDirection::Right);
}

TEST_F(LevelData, TwoMissingLevelReferencesMatch) {
  // A missing level is compared like any other reference, so asking with null finds the entry
  // whose level is null. A caller with no level can therefore be given a tutorial.
  auto* db = MakeAsset<TutorialDatabase>(R"({"type": "TutorialDatabase", "tutorials": [{"level": null, "steps": []}]})");
  EXPECT_EQ(db->GetTutorial(nullptr), &db->Tutorials()[0]);
}

TEST_F(LevelData, ShippedTutorialBelongsToTheFirstLevel) {
  auto* db = AssetDatabase::Load<TutorialDatabase>("levels/tutorial_database");
  // The lookup goes by identity, so it works because loading this path again gives the object that
  // the tutorial refers to.
  const TutorialInfo* first = db->GetTutorial(AssetDatabase::Load<Level>("levels/level_0"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetStep(0).CarId(), 0);
  EXPECT_EQ(first->GetStep(0).Direction(), TutorialInfo::SwipeDirection::Top);
  EXPECT_EQ(db->GetTutorial(AssetDatabase::Load<Level>("levels/level_1")), nullptr);
}

TEST_F(LevelData, TutorialStepNamingACarTheLevelLacksIsReportedAtLoad) {
  // The level has one car, with id 0. The first step is therefore valid and the second is not,
  // which gives exactly one message.
  MakeAsset<TutorialDatabase>(R"({"type": "TutorialDatabase", "tutorials": [
      {"level": "levels/level_0", "steps": [{"carId": 0, "direction": 1}, {"carId": 1, "direction": 1}]}]})");
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "car 1 is not a car of level"), 1);
}

TEST_F(LevelData, GetStepWithABadIndexLogsAndGivesADefaultStep) {
  auto* db = AssetDatabase::Load<TutorialDatabase>("levels/tutorial_database");
  // A default step has car id 0, the same as the real first step, so the log message is what tells
  // the two apart.
  EXPECT_EQ(db->Tutorials()[0].GetStep(5).CarId(), 0);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "has no step 5"), 1);
}

TEST_F(LevelData, ColourPackPicks) {
  ColorPack one;
  one.bodyColors = {Color(0.1f, 0.2f, 0.3f, 1.0f)};
  // With one entry the pick has no choice, so repeated draws would expose an index past the end.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(one.GetRandomBodyColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));

  ColorPack three;
  three.bodyColors = {Color::Red(), Color::Green(), Color::Blue()};
  bool seen[3] = {};
  // The draw is random, but with three even chances the odds of missing one colour in 200 draws
  // are about (2/3) to the power of 200, far too small to make the test fail by chance.
  for (int i = 0; i < 200; ++i) {
    Color c = three.GetRandomBodyColor();
    for (int k = 0; k < 3; ++k) seen[k] |= c == three.bodyColors[static_cast<size_t>(k)];
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "every entry can be drawn";

  ColorPack empty;
  // An empty pack has no index to draw, so the pick answers white and logs one error.
  EXPECT_EQ(empty.GetRandomBodyColor(), Color::White());
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "no body colours"), 1);
}

TEST_F(LevelData, PlayConfigurationHoldsTheTiltKeyframesInOrder) {
  auto* config = AssetDatabase::Load<GameConfigurations>("config/game_configurations");
  ASSERT_NE(config, nullptr);
  // The size is asserted first, because the first and last entries are read directly below.
  ASSERT_EQ(config->CollisionData().size(), 3u);
  EXPECT_EQ(config->CollisionData()[0].EaseFunction(), Ease::Type::SineOut);
  EXPECT_FLOAT_EQ(config->CollisionData()[0].Duration(), 0.1f);
  EXPECT_FLOAT_EQ(config->CollisionData()[0].Offset(), 8.0f);
  EXPECT_FLOAT_EQ(config->CollisionData().back().Offset(), 0.0f) << "the tilt ends where it began";
}

}  // namespace
