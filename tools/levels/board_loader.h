// BoardLoader: turns a level record, as the game loads it, into the board the
// solver plays: car cells by the game's placement rule, car sizes from their
// type records, obstacle kinds from their templates (layer 15 is explosive,
// as the game's contact rule says; a template whose obstacle component runs
// a barrier loop is a moving barrier). Linked with the game library.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/board.h"

class Level;
class Obstacle;

namespace levels {

class BoardLoader {
 public:
  /// Physics layer of explosive obstacles.
  static constexpr int kExplosiveLayer = 15;

  BoardLoader() = delete;

  /// The board of `level`; records without a type are left out and named in
  /// `problems` (when given).
  static Board FromLevel(const Level& level, std::vector<std::string>* problems = nullptr);
  /// How an obstacle type acts on a car.
  static Board::ObstacleKind KindOf(const Obstacle& type);
};

}  // namespace levels
