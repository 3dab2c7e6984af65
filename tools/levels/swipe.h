// Swipe: one move of the player: which car (its index in the level's car
// records) and which way along its axis. Sense +1 drives toward higher
// column or row numbers (right, or down the screen), -1 toward lower ones.
#pragma once

#include <cstdint>

#include "tools/levels/board.h"

namespace levels {

/// The finger's movement on the screen; the values are the tutorial's.
enum class ScreenDirection : int { Left = 0, Top = 1, Right = 2, Down = 3 };

struct Swipe {
  uint8_t car = 0;
  int8_t sense = 1;

  /// The screen direction that drives `car` this way: a car lying along x
  /// goes right on Right and left on Left; one lying along z goes toward the
  /// top edge (row 0) on Top and toward the bottom edge on Down.
  ScreenDirection Direction(const Board& board) const;
  /// The inverse: the sense of a swipe in `direction` on a car, or 0 when the
  /// direction is across the car's axis.
  static int SenseOf(const Board::Car& car, ScreenDirection direction);
  /// "car 3 Left"
  static const char* DirectionName(ScreenDirection direction);

  bool operator==(const Swipe&) const = default;
};

}  // namespace levels
