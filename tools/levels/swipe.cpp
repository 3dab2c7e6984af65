// Swipe: screen directions of moves.
#include "tools/levels/swipe.h"

namespace levels {

// Converts between a car's sense along its axis and the direction on the screen, with the car's
// orientation choosing the pair: Left and Right, or Top and Down. Direction needs `car` to be a
// valid index into the board's cars.
ScreenDirection Swipe::Direction(const Board& board) const {
  bool horizontal = board.cars[car].Horizontal();
  if (horizontal) return sense > 0 ? ScreenDirection::Right : ScreenDirection::Left;
  return sense > 0 ? ScreenDirection::Down : ScreenDirection::Top;
}

int Swipe::SenseOf(const Board::Car& car, ScreenDirection direction) {
  switch (direction) {
    case ScreenDirection::Left: return car.Horizontal() ? -1 : 0;
    case ScreenDirection::Right: return car.Horizontal() ? 1 : 0;
    case ScreenDirection::Top: return car.Horizontal() ? 0 : -1;
    case ScreenDirection::Down: return car.Horizontal() ? 0 : 1;
  }
  // Reached only by a value outside the four enumerators, and treated like a swipe across the
  // axis.
  return 0;
}

const char* Swipe::DirectionName(ScreenDirection direction) {
  switch (direction) {
    case ScreenDirection::Left: return "Left";
    case ScreenDirection::Top: return "Top";
    case ScreenDirection::Right: return "Right";
    case ScreenDirection::Down: return "Down";
  }
  return "?";
}

}  // namespace levels
