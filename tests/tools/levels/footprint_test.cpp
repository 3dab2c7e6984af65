// The cells a record covers agree with the game's own placement of it, and
// swipe directions agree with the tutorial's.
#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/level/grid_placement.h"
#include "game/gameplay/level/tutorial_info.h"
#include "tools/levels/footprint.h"
#include "tools/levels/swipe.h"

namespace {

using levels::Footprint;

/// The cells under the world box the game places a record on.
Footprint CellsOfGamePose(Vector2Int cell, int angle, Vector2Int size, int rows) {
  // The offset's sign may change with the yaw, so only its absolute values serve as half extents
  // of the box. With 10 rows, a box over x 4 to 6 and z 4 to 5 gives {4, 5, 2, 1}: two columns
  // from column 4, one row at row 5.
  GridPlacement::Pose pose = GridPlacement::Compute(cell, angle, size, rows);
  float halfX = std::abs(pose.offset.x);
  float halfZ = std::abs(pose.offset.z);
  // Box edges lie on whole numbers but come from float sums; a plain cast would turn 3.9999 into 3
  // and lose or add a cell.
  int x0 = static_cast<int>(std::lround(pose.position.x - halfX));
  int x1 = static_cast<int>(std::lround(pose.position.x + halfX));
  int z0 = static_cast<int>(std::lround(pose.position.z - halfZ));
  int z1 = static_cast<int>(std::lround(pose.position.z + halfZ));
  // Row r spans z from rows - r - 1 to rows - r.
  return {x0, rows - z1, x1 - x0, z1 - z0};
}

TEST(Footprint, CoversTheCellsTheGamePlacesTheRecordOn) {
  const int rows = 10;
  for (int angle : {0, 90, 180, 270, -90, -180, -270})
    for (Vector2Int size : {Vector2Int(1, 2), Vector2Int(1, 3), Vector2Int(2, 3), Vector2Int(1, 1)}) {
      // From the middle of the lot a record three cells long stays within rows 3 to 7 whichever
      // way it points, so no edge coordinate turns negative.
      Vector2Int cell(4, 5);
      Footprint mine = Footprint::Of(cell.x, cell.y, angle, size.x, size.y);
      EXPECT_EQ(mine, CellsOfGamePose(cell, angle, size, rows)) << "angle " << angle << " size " << size.x << "x" << size.y;
      EXPECT_TRUE(mine.Contains(cell.x, cell.y)) << "the anchor cell is always covered, angle " << angle;
    }
}

TEST(Footprint, OffGridYawsCoverNothingAndOnlyQuarterTurnsLieAlongX) {
  EXPECT_FALSE(Footprint::IsGridAngle(45));
  // Yaws are not reduced to one turn first: 360 is refused although it points the same way as 0.
  EXPECT_FALSE(Footprint::IsGridAngle(360));
  EXPECT_EQ(Footprint::Of(2, 2, 45, 1, 2).columns, 0);
  for (int angle : {90, 270, -90, -270}) EXPECT_TRUE(Footprint::LiesAlongColumns(angle)) << angle;
  for (int angle : {0, 180, -180}) EXPECT_FALSE(Footprint::LiesAlongColumns(angle)) << angle;
}

TEST(Footprint, InsideAndOverlapAreInclusiveOfEdgesOnly) {
  // Column 3, rows 4 and 5. The smallest lot that holds it has 4 columns and 6 rows; one fewer of
  // either cuts off a covered cell.
  Footprint f{3, 4, 1, 2};
  EXPECT_TRUE(f.InsideLot(4, 6));
  EXPECT_FALSE(f.InsideLot(3, 6));
  EXPECT_FALSE(f.InsideLot(4, 5));
  EXPECT_FALSE((Footprint{-1, 0, 1, 1}).InsideLot(4, 4));
  // Both cover cell (3, 5). The two footprints below start one row under f and one column beside
  // it, so they share an edge but no cell.
  EXPECT_TRUE(f.Overlaps({3, 5, 2, 1}));
  EXPECT_FALSE(f.Overlaps({3, 6, 1, 1})) << "touching cells do not overlap";
  EXPECT_FALSE(f.Overlaps({4, 4, 1, 2}));
}

TEST(SwipeDirection, MatchesTheTutorialsEnumerationAndTheCarsAxis) {
  // These are two separate enumerations, so the compiler would not notice if one were reordered;
  // the numeric values are compared instead.
  EXPECT_EQ(static_cast<int>(levels::ScreenDirection::Left), static_cast<int>(TutorialInfo::SwipeDirection::Left));
  EXPECT_EQ(static_cast<int>(levels::ScreenDirection::Top), static_cast<int>(TutorialInfo::SwipeDirection::Top));
  EXPECT_EQ(static_cast<int>(levels::ScreenDirection::Right), static_cast<int>(TutorialInfo::SwipeDirection::Right));
  EXPECT_EQ(static_cast<int>(levels::ScreenDirection::Down), static_cast<int>(TutorialInfo::SwipeDirection::Down));

  levels::Board board(6, 6);
  board.AddCar(1, 3, 0, 1, 2, true);    // along z
  board.AddCar(4, 1, 270, 1, 2, false);  // along x
  struct Case {
    uint8_t car;
    int8_t sense;
    levels::ScreenDirection direction;
  };
  // Sense -1 runs toward lower rows or columns and 1 toward higher ones, whichever axis the car
  // lies on. Each case is checked both ways, sense to direction and back.
  const Case cases[] = {{0, -1, levels::ScreenDirection::Top},
                        {0, 1, levels::ScreenDirection::Down},
                        {1, -1, levels::ScreenDirection::Left},
                        {1, 1, levels::ScreenDirection::Right}};
  for (const Case& c : cases) {
    levels::Swipe s{c.car, c.sense};
    EXPECT_EQ(s.Direction(board), c.direction) << int(c.car) << " " << int(c.sense);
    EXPECT_EQ(levels::Swipe::SenseOf(board.cars[c.car], c.direction), c.sense);
  }
  // Zero is the answer for a direction the car cannot take, distinct from both real senses.
  EXPECT_EQ(levels::Swipe::SenseOf(board.cars[0], levels::ScreenDirection::Left), 0) << "across the axis";
}

}  // namespace
