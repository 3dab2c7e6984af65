// The grid-to-world rule: every angle, the sizes the levels use, and the
// footprint each pose covers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/level/grid_placement.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

using GridPlacementTest = testing_support::EngineTest;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Placements worked out by hand from the rule's examples.
TEST_F(GridPlacementTest, WorkedExamples) {
  struct Case {
    int angle;
    Vector3 offset;
    Vector3 position;
  };
  // Car of size (2, 4) at column 3, row 0, on a level of 10 rows.
  const Case cases[] = {
      {0, {1, 0, -2}, {4, 0, 8}},
      {90, {-2, 0, -1}, {2, 0, 9}},
      {180, {-1, 0, 2}, {3, 0, 11}},
      {270, {2, 0, 1}, {5, 0, 10}},
  };
  for (const Case& c : cases) {
    GridPlacement::Pose pose = GridPlacement::Compute({3, 0}, c.angle, {2, 4}, 10);
    ExpectNear(pose.offset, c.offset, "offset");
    ExpectNear(pose.position, c.position, "position");
  }
}

// The cells a footprint covers, by angle (the anchor is the car's front-left
// cell; the footprint runs l cells back and w cells to its right).
struct Footprint {
  int minCol, maxCol, minRow, maxRow;
};

Footprint Covered(Vector2Int cell, int angle, Vector2Int size) {
  const int w = size.x, l = size.y, c = cell.x, r = cell.y;
  switch (angle) {
    case 90:
    case -270: return {c - l + 1, c, r, r + w - 1};
    case 180:
    case -180: return {c - w + 1, c, r - l + 1, r};
    case 270:
    case -90: return {c, c + l - 1, r - w + 1, r};
    default: return {c, c + w - 1, r, r + l - 1};
  }
}

Vector3 Facing(int angle) {
  switch ((angle % 360 + 360) % 360) {
    case 90: return {1, 0, 0};
    case 180: return {0, 0, -1};
    case 270: return {-1, 0, 0};
    default: return {0, 0, 1};
  }
}

TEST_F(GridPlacementTest, EveryGridAngleCentresTheFootprintAndFacesAlongTheYaw) {
  const int rows = 8;
  const Vector2Int cell{3, 4};
  for (Vector2Int size : {Vector2Int{1, 2}, Vector2Int{1, 3}, Vector2Int{2, 4}}) {
    for (int angle : {0, 90, 180, 270, -90, -180, -270}) {
      SCOPED_TRACE("size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " angle " + std::to_string(angle));
      GridPlacement::Pose pose = GridPlacement::Compute(cell, angle, size, rows);
      Footprint f = Covered(cell, angle, size);
      // Column i spans x in [i, i + 1]; row j spans z in [rows - j - 1, rows - j].
      Vector3 centre((f.minCol + f.maxCol + 1) / 2.0f, 0.0f, rows - (f.minRow + f.maxRow + 1) / 2.0f);
      ExpectNear(pose.position, centre, "position is the footprint's centre");
      ExpectNear(pose.rotation * Vector3::Forward(), Facing(angle), "forward");
      // The offset is kept without the angle's correction: taking it off
      // lands on the anchor cell's top-left corner, shifted by that correction.
      ExpectNear(pose.position - pose.offset - GridPlacement::AngleCorrection(angle),
                 Vector3(static_cast<float>(cell.x), 0, static_cast<float>(rows - cell.y)), "corner");
    }
  }
}

TEST_F(GridPlacementTest, NegativeAnglesPlaceLikeTheirPositiveTwins) {
  for (auto [negative, positive] : {std::pair{-90, 270}, std::pair{-180, 180}, std::pair{-270, 90}}) {
    GridPlacement::Pose a = GridPlacement::Compute({2, 1}, negative, {1, 3}, 6);
    GridPlacement::Pose b = GridPlacement::Compute({2, 1}, positive, {1, 3}, 6);
    ExpectNear(a.position, b.position, "position");
    ExpectNear(a.offset, b.offset, "offset");
  }
}

TEST_F(GridPlacementTest, AngleCorrectionTable) {
  ExpectNear(GridPlacement::AngleCorrection(0), {0, 0, 0}, "0");
  ExpectNear(GridPlacement::AngleCorrection(90), {1, 0, 0}, "90");
  ExpectNear(GridPlacement::AngleCorrection(-270), {1, 0, 0}, "-270");
  ExpectNear(GridPlacement::AngleCorrection(180), {1, 0, -1}, "180");
  ExpectNear(GridPlacement::AngleCorrection(-180), {1, 0, -1}, "-180");
  ExpectNear(GridPlacement::AngleCorrection(270), {0, 0, -1}, "270");
  ExpectNear(GridPlacement::AngleCorrection(-90), {0, 0, -1}, "-90");
  ExpectNear(GridPlacement::AngleCorrection(45), {0, 0, 0}, "45");
  ExpectNear(GridPlacement::AngleCorrection(360), {0, 0, 0}, "360");
}

TEST_F(GridPlacementTest, AnOffGridAngleIsRotatedButNotCorrected) {
  GridPlacement::Pose pose = GridPlacement::Compute({3, 0}, 45, {2, 4}, 10);
  const float h = std::sqrt(0.5f);
  ExpectNear(pose.offset, {(2 * h - 4 * h) / 2, 0, (-2 * h - 4 * h) / 2}, "offset");
  ExpectNear(pose.position, Vector3(3, 0, 10) + pose.offset, "position");
}

TEST_F(GridPlacementTest, OffsetOfAQuarterTurnKeepsNoCorrection) {
  GridPlacement::Pose pose = GridPlacement::Compute({3, 4}, 90, {1, 2}, 6);
  ExpectNear(pose.offset, {-1, 0, -0.5f}, "offset");
  ExpectNear(pose.position - pose.offset, {4, 0, 2}, "whole corner");
}

TEST_F(GridPlacementTest, ApplySetsTheWorldPoseAndReturnsTheOffset) {
  GameObject* car = GameObject::Create("car");
  GameObject* parent = GameObject::Create("lot");
  parent->transform().SetPosition({5, 0, 5});
  car->transform().SetParent(&parent->transform());
  Vector3 offset = GridPlacement::Apply(car->transform(), {0, 0}, 270, {1, 2}, 4);
  ExpectNear(offset, {1, 0, 0.5f}, "offset");
  ExpectNear(car->transform().position(), {1, 0, 3.5f}, "world position");
  EXPECT_NEAR(car->transform().eulerAngles().y, 270.0f, 1e-3f);
}

}  // namespace
