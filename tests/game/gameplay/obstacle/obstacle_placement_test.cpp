// Where an obstacle stands: every shipped obstacle type, in both environment
// skins, placed at every angle a level may give it, covers exactly its cells
// with its collider a little inside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "tests/game/gameplay/obstacle/obstacle_fixture.h"

using namespace engine;
using obstacle_test::kLotRows;
using obstacle_test::ObstacleTest;

namespace {

struct Cell {
  int column;
  int row;
};

/// The cells a footprint of width 1 and `length` covers when anchored at
/// (column, row) and turned by `angle`: the anchor is its front cell and the
/// body runs backwards from it (down the rows at 0, right to left at 90...).
std::vector<Cell> Footprint(int column, int row, int length, int angle) {
  int dc = 0, dr = 1;  // angle 0 (and any angle the rule does not shift)
  switch (angle) {
    case 90:
    case -270: dc = -1, dr = 0; break;
    case 180:
    case -180: dc = 0, dr = -1; break;
    case 270:
    case -90: dc = 1, dr = 0; break;
    default: break;
  }
  std::vector<Cell> cells;
  for (int i = 0; i < length; ++i) cells.push_back({column + dc * i, row + dr * i});
  return cells;
}

class ObstaclePlacement : public ObstacleTest {
 protected:
  void SetUp() override {
    ObstacleTest::SetUp();
    StartScene();
    UseLevel("test/lot");
  }
};

TEST_F(ObstaclePlacement, EveryTypeStandsOnItsCellsAtEveryAngleInBothSkins) {
  const int angles[] = {0, 90, 180, 270, -90, -180, -270};
  const Cell anchor{6, 7};
  for (const std::string& name : obstacle_test::ShippedObstacleTypes()) {
    Obstacle* type = Type(name);
    ASSERT_NE(type, nullptr) << name;
    ASSERT_EQ(type->SkinsCount(), 2) << name << ": one model per environment skin";
    ASSERT_EQ(type->Size().x, 1) << name;
    for (int skin = 0; skin < type->SkinsCount(); ++skin) {
      for (int angle : angles) {
        SCOPED_TRACE(name + " skin " + std::to_string(skin) + " at " + std::to_string(angle));
        ObstacleController* obstacle = Place(type, {anchor.column, anchor.row}, angle, skin);
        ASSERT_NE(obstacle, nullptr);

        const std::vector<Cell> cells = Footprint(anchor.column, anchor.row, type->Size().y, angle);
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const Cell& c : cells) {
          minX = std::min(minX, static_cast<float>(c.column));
          maxX = std::max(maxX, static_cast<float>(c.column + 1));
          minZ = std::min(minZ, static_cast<float>(kLotRows - c.row - 1));
          maxZ = std::max(maxZ, static_cast<float>(kLotRows - c.row));
        }
        const Vector3 at = obstacle->Position();
        EXPECT_NEAR(at.x, (minX + maxX) / 2, 1e-4f);
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        EXPECT_NEAR(at.z, (minZ + maxZ) / 2, 1e-4f);
        EXPECT_FLOAT_EQ(obstacle->EulerAngles().y, static_cast<float>((angle + 360) % 360));

        std::vector<BoxCollider*> colliders;
        obstacle->gameObject()->GetComponents<BoxCollider>(colliders);
        ASSERT_FALSE(colliders.empty());
        for (const BoxCollider* collider : colliders) {
          const Bounds box = collider->bounds();
          // Inside the footprint, with a gap to the neighbouring cells...
          EXPECT_GT(box.min().x, minX + 0.01f);
          EXPECT_LT(box.max().x, maxX - 0.01f);
          EXPECT_GT(box.min().z, minZ + 0.01f);
          EXPECT_LT(box.max().z, maxZ - 0.01f);
          EXPECT_GE(box.min().y, -1e-4f) << "nothing below the ground";
          // ...and over every one of its cells.
          for (const Cell& c : cells) {
            const Vector3 centre(c.column + 0.5f, box.center.y, kLotRows - c.row - 0.5f);
            EXPECT_TRUE(box.Contains(centre)) << "cell " << c.column << "," << c.row;
          }
        }
        Object::Destroy(obstacle->gameObject());
      }
    }
  }
}

TEST_F(ObstaclePlacement, ExplosiveTypeIsOnTheExplosiveLayerAndTheOthersAreNot) {
  for (const std::string& name : obstacle_test::ShippedObstacleTypes()) {
    Obstacle* type = Type(name);
    for (int skin = 0; skin < type->SkinsCount(); ++skin) {
      ObstacleController* obstacle = Place(type, {2, 2}, 0, skin);
      ASSERT_NE(obstacle, nullptr) << name;
      const bool explosive = name == "explosive_barrel";
      EXPECT_EQ(obstacle->IsExplosive(), explosive) << name;
      EXPECT_EQ(obstacle->gameObject()->layer(), explosive ? ObstacleController::kExplosiveObstaclesLayer
                                                           : ObstacleController::kObstaclesLayer)
          << name;
    }
  }
  EXPECT_EQ(ErrorCount(), 0) << Errors() << "the shipped templates load cleanly";
}

}  // namespace
