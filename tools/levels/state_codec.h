// StateCodec: packs a board state into one 64-bit word. A car can only ever
// be somewhere along its own lane or gone, so each car takes one small field:
// its first cell along its axis (0 … positions − 1), or `positions` once it
// has left the lot. Obstacles never move and are not part of the state.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/levels/board.h"

namespace levels {

class StateCodec {
 public:
  using State = uint64_t;

  explicit StateCodec(const Board& board);

  /// The layout needs at most 64 bits (a sound board of up to about 16 cars
  /// on a large lot, or more on a small one).
  bool Fits() const { return bitsUsed_ <= 64; }
  int BitsUsed() const { return bitsUsed_; }
  int CarCount() const { return static_cast<int>(fields_.size()); }

  /// The state of the board as laid out.
  State Initial() const { return initial_; }
  /// Where car `car` stands along its axis, or Positions(car) once gone.
  int Position(State s, int car) const {
    const Field& f = fields_[static_cast<size_t>(car)];
    return static_cast<int>((s >> f.shift) & f.mask);
  }
  bool Gone(State s, int car) const { return Position(s, car) == fields_[static_cast<size_t>(car)].positions; }
  /// The number of places along the lane where the car fits.
  int Positions(int car) const { return fields_[static_cast<size_t>(car)].positions; }
  State With(State s, int car, int position) const {
    const Field& f = fields_[static_cast<size_t>(car)];
    return (s & ~(f.mask << f.shift)) | (static_cast<State>(position) << f.shift);
  }
  State WithGone(State s, int car) const { return With(s, car, Positions(car)); }
  /// The level is won: every goal car (every car in all-cars mode) is gone.
  bool IsWon(State s) const { return (s & goalMask_) == goalGone_; }
  /// How many cars are still on the lot.
  int CarsLeft(State s) const;

 private:
  struct Field {
    int shift = 0;
    uint64_t mask = 0;
    int positions = 0;
  };
  std::vector<Field> fields_;
  int bitsUsed_ = 0;
  State initial_ = 0;
  uint64_t goalMask_ = 0;
  uint64_t goalGone_ = 0;
};

}  // namespace levels
