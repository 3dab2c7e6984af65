// Board: building and checking a level's layout.
#include "tools/levels/board.h"

#include <algorithm>

namespace levels {

// The cells are worked out once, here. Changing the anchor, angle or size of a finished car leaves
// them stale, so build a new one instead. Anchor (1, 2) at angle 90 with size 1 x 2 covers columns
// 0 and 1 of row 2.
Board::Car Board::MakeCar(int anchorColumn, int anchorRow, int angle, int width, int length, bool goal) {
  Car car;
  car.anchorColumn = anchorColumn;
  car.anchorRow = anchorRow;
  car.angle = angle;
  car.width = width;
  car.length = length;
  car.goal = goal;
  car.cells = Footprint::Of(anchorColumn, anchorRow, angle, width, length);
  return car;
}

Board::Obstacle Board::MakeObstacle(int anchorColumn, int anchorRow, int angle, int width, int length,
                                   ObstacleKind kind) {
  Obstacle o;
  o.anchorColumn = anchorColumn;
  o.anchorRow = anchorRow;
  o.angle = angle;
  o.width = width;
  o.length = length;
  o.kind = kind;
  o.cells = Footprint::Of(anchorColumn, anchorRow, angle, width, length);
  return o;
}

// Also true for a board without cars, which counts as won before the first swipe.
bool Board::AllCarsMode() const {
  return std::none_of(cars.begin(), cars.end(), [](const Car& c) { return c.goal; });
}

std::vector<std::string> Board::Problems() const {
  std::vector<std::string> out;
  // Returns at once, since footprints cannot be judged against an unusable lot size.
  if (columns < 1 || rows < 1 || columns > kMaxSide || rows > kMaxSide) {
    out.push_back("lot of " + std::to_string(columns) + " x " + std::to_string(rows) + " cells is outside 1 … " +
                  std::to_string(kMaxSide));
    return out;
  }
  struct Placement {
    std::string what;
    int angle;
    Footprint cells;
  };
  std::vector<Placement> placed;
  for (size_t i = 0; i < cars.size(); ++i) placed.push_back({"car " + std::to_string(i), cars[i].angle, cars[i].cells});
  for (size_t i = 0; i < obstacles.size(); ++i)
    placed.push_back({"obstacle " + std::to_string(i), obstacles[i].angle, obstacles[i].cells});
  // The angle is tested first, so a placement gets at most one of these two messages.
  for (const Placement& p : placed) {
    if (!Footprint::IsGridAngle(p.angle))
      out.push_back(p.what + " has yaw " + std::to_string(p.angle) + ", which is off the grid");
    else if (!p.cells.InsideLot(columns, rows))
      out.push_back(p.what + " reaches outside the lot");
  }
  // Starting b after a visits each pair once and never compares a placement with itself: three
  // cars and two obstacles make ten pairs.
  for (size_t a = 0; a < placed.size(); ++a)
    for (size_t b = a + 1; b < placed.size(); ++b)
      if (placed[a].cells.Overlaps(placed[b].cells)) out.push_back(placed[a].what + " overlaps " + placed[b].what);
  return out;
}

}  // namespace levels
