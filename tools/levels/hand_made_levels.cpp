// HandMadeLevels: the layouts.
#include "tools/levels/hand_made_levels.h"

#include "tools/levels/type_catalogue.h"

namespace levels {
namespace {

using Colour = GeneratedLevel::Colour;
constexpr Colour kRed{0.90f, 0.22f, 0.20f, 1.0f};
constexpr Colour kBlue{0.20f, 0.45f, 0.90f, 1.0f};
constexpr Colour kYellow{0.95f, 0.75f, 0.15f, 1.0f};
constexpr Colour kGreen{0.25f, 0.70f, 0.35f, 1.0f};
constexpr Colour kPurple{0.60f, 0.35f, 0.80f, 1.0f};

GeneratedLevel Make(int index, int columns, int rows, StarLimits stars) {
  GeneratedLevel level;
  level.index = index;
  level.board = Board(columns, rows);
  level.stars = stars;
  level.handMade = true;
  return level;
}

void AddCar(GeneratedLevel& level, int column, int row, int angle, int length, bool goal, Colour colour) {
  level.board.AddCar(column, row, angle, 1, length, goal);
  level.colours.push_back(colour);
}

}  // namespace

GeneratedLevel HandMadeLevels::Get(int index) {
  switch (index) {
    case 0: {  // one car, straight out
      GeneratedLevel l = Make(0, 4, 6, {1, 2, 3});
      AddCar(l, 1, 2, 0, 2, true, kRed);
      l.tutorial = {{0, -1}};
      return l;
    }
    case 1: {  // boxed in front and back: one of the blockers leaves first
      GeneratedLevel l = Make(1, 5, 6, {2, 3, 5});
      AddCar(l, 2, 2, 0, 2, true, kBlue);
      AddCar(l, 3, 1, 90, 2, false, kYellow);
      AddCar(l, 1, 4, 270, 2, false, kPurple);
      return l;
    }
    case 2: {  // an obstacle ahead: back out once the car behind has gone
      GeneratedLevel l = Make(2, 6, 6, {3, 5, 7});
      l.board.AddObstacle(3, 0, 0, 1, 1, Board::ObstacleKind::Plain).type =
          TypeCatalogue::ObstacleIndex("templates/obstacles/block");
      AddCar(l, 0, 0, 0, 3, true, kGreen);
      AddCar(l, 3, 2, 180, 2, true, kRed);
      AddCar(l, 3, 4, 270, 2, false, kPurple);
      l.tutorial = {{2, -1}, {1, 1}, {0, -1}};
      return l;
    }
    case 3: {  // all-cars mode: no goal car, every car leaves
      GeneratedLevel l = Make(3, 5, 5, {2, 3, 4});
      AddCar(l, 1, 0, 90, 2, false, kBlue);
      AddCar(l, 4, 1, 0, 3, false, kYellow);
      l.tutorial = {{0, 1}, {1, -1}};
      return l;
    }
    default: return {};
  }
}

}  // namespace levels
