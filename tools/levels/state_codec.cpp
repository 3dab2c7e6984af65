// StateCodec: field layout.
#include "tools/levels/state_codec.h"

#include <bit>

namespace levels {

// Gives each car a bit field just wide enough for its positions plus one extra value meaning gone,
// and stacks the fields from bit 0 upward in car order. A car of length 2 in a lane of 6 has 5
// positions, so it takes 3 bits: 0 to 4 are places and 5 is gone.
StateCodec::StateCodec(const Board& board) {
  bool allCars = board.AllCarsMode();
  for (const Board::Car& car : board.cars) {
    int lane = car.Horizontal() ? board.columns : board.rows;
    int along = car.Horizontal() ? car.cells.columns : car.cells.rows;
    int first = car.Horizontal() ? car.cells.column : car.cells.row;
    Field f;
    f.positions = lane - along + 1;
    if (f.positions < 1) f.positions = 1;  // an unsound board; Problems() reports it
    int bits = static_cast<int>(std::bit_width(static_cast<unsigned>(f.positions)));
    f.shift = bitsUsed_;
    f.mask = (uint64_t{1} << bits) - 1;
    bitsUsed_ += bits;
    fields_.push_back(f);
    // Past 64 bits a shift could exceed the word, so only the width is still summed, which lets
    // BitsUsed() report the full need.
    if (!Fits()) continue;
    initial_ |= static_cast<State>(first < 0 ? 0 : first) << f.shift;
    if (car.goal || allCars) {
      goalMask_ |= f.mask << f.shift;
      goalGone_ |= static_cast<State>(f.positions) << f.shift;
    }
  }
}

int StateCodec::CarsLeft(State s) const {
  int n = 0;
  for (int i = 0; i < CarCount(); ++i) n += Gone(s, i) ? 0 : 1;
  return n;
}

}  // namespace levels
