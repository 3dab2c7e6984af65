// Board: one level as the solver sees it: the lot's size, the cars with their
// cells, driving axis and goal flag (in record order, which is the spawn order
// tutorial steps index), and the obstacles with their kind. Built by the
// generator or read from the game's level records (BoardLoader).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/footprint.h"

namespace levels {

class Board {
 public:
  /// What an obstacle does to a car that runs into it.
  enum class ObstacleKind : uint8_t {
    Plain,          ///< the car stops in the cell before it
    Explosive,      ///< the car blows up and the level is lost
    MovingBarrier,  ///< opens and closes in play; planned as always closed
  };

  struct Car {
    int anchorColumn = 0;
    int anchorRow = 0;
    int angle = 0;
    int width = 1;
    int length = 2;
    bool goal = false;
    Footprint cells;  ///< the placement's cells, from the anchor, angle and size

    /// Lies along x: drives left and right along its rows.
    bool Horizontal() const { return Footprint::LiesAlongColumns(angle); }
  };

  struct Obstacle {
    int anchorColumn = 0;
    int anchorRow = 0;
    int angle = 0;
    int width = 1;
    int length = 1;
    ObstacleKind kind = ObstacleKind::Plain;
    Footprint cells;
    int type = -1;  ///< the type record's index in TypeCatalogue::Obstacles(), when known
  };

  /// Largest lot side the solver handles (a row or column fits one 32-bit mask).
  static constexpr int kMaxSide = 30;

  Board() = default;
  Board(int columns, int rows) : columns(columns), rows(rows) {}

  /// A car record; its cells follow from the anchor, angle and size.
  static Car MakeCar(int anchorColumn, int anchorRow, int angle, int width, int length, bool goal);
  static Obstacle MakeObstacle(int anchorColumn, int anchorRow, int angle, int width, int length, ObstacleKind kind);
  Car& AddCar(int anchorColumn, int anchorRow, int angle, int width, int length, bool goal) {
    cars.push_back(MakeCar(anchorColumn, anchorRow, angle, width, length, goal));
    return cars.back();
  }
  Obstacle& AddObstacle(int anchorColumn, int anchorRow, int angle, int width, int length, ObstacleKind kind) {
    obstacles.push_back(MakeObstacle(anchorColumn, anchorRow, angle, width, length, kind));
    return obstacles.back();
  }

  /// No car is a goal car: every car must leave.
  bool AllCarsMode() const;
  /// Every reason the board cannot be played as laid out (a lot size out of
  /// range, a yaw off the grid, a footprint outside the lot, two footprints on
  /// one cell); empty when the board is sound.
  std::vector<std::string> Problems() const;

  int columns = 0;
  int rows = 0;
  std::vector<Car> cars;
  std::vector<Obstacle> obstacles;
};

}  // namespace levels
