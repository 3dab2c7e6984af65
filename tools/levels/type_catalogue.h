// TypeCatalogue: the car and obstacle type records the levels use, with the
// size and kind the tools plan with, in the level database's order. The
// generator writes levels against these records; the shipped-level test
// checks each kind against what the game makes of the record (an explosive
// template sits on layer 15, a moving barrier's template runs a barrier loop).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/levels/board.h"

namespace levels {

class TypeCatalogue {
 public:
  struct CarType {
    std::string record;  ///< asset name, "levels/cars/car_1x2"
    int width;
    int length;
  };
  struct ObstacleType {
    std::string record;
    int width;
    int length;
    Board::ObstacleKind kind;
    bool generated;  ///< the generator places it (others may serve hand-made levels only)
  };

  TypeCatalogue() = delete;

  static const std::vector<CarType>& Cars();
  static const std::vector<ObstacleType>& Obstacles();
  /// The car record of that size; null when there is none.
  static const CarType* CarOfSize(int width, int length);
  /// The obstacle record of that kind and size, one the generator places
  /// first; null when there is none.
  static const ObstacleType* ObstacleOf(Board::ObstacleKind kind, int width, int length);
  /// The index of the obstacle record whose asset name, or whose file name
  /// alone ("block"), is `name`; -1 when unknown.
  static int ObstacleIndex(std::string_view name);
  /// The indices of the records the generator places for `kind`.
  static std::vector<int> GeneratedObstacles(Board::ObstacleKind kind);
};

const char* ToString(Board::ObstacleKind kind);

}  // namespace levels
