// MoveRules: the game's rule for one swipe, on packed states. A swiped car
// drives along its own axis, forward or backward, until it runs into a car
// or an obstacle and snaps back to the cell before it; a car that reaches an
// edge of the lot with nothing in the way leaves by the road there. Running
// into an explosive obstacle blows the car up and loses the level. Moving
// barriers are planned as always closed. A swipe that moves nothing (the car
// already touches what is in its way) changes no state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/levels/board.h"
#include "tools/levels/state_codec.h"
#include "tools/levels/swipe.h"

namespace levels {

class MoveRules {
 public:
  using State = StateCodec::State;

  enum class Effect : uint8_t {
    Nothing,  ///< the car already touches what is in its way (or has left)
    Shift,    ///< the car drove and stopped before something
    Leave,    ///< the car drove off the lot
    Explode,  ///< the car ran into an explosive obstacle: the level is lost
  };
  /// What ended the drive.
  enum class Blocker : uint8_t { Edge, Car, Plain, MovingBarrier, Explosive };

  struct Outcome {
    Effect effect = Effect::Nothing;
    Blocker blocker = Blocker::Edge;
    State next = 0;  ///< the state after the swipe (unchanged for Nothing and Explode)
  };
  struct Successor {
    Swipe swipe;
    Outcome outcome;
  };
  /// Two senses for each of at most 64 cars.
  static constexpr int kMaxSuccessors = 128;
  using Successors = std::array<Successor, kMaxSuccessors>;

  /// `board` must be sound (no Problems()) and its state must fit the codec;
  /// the rules keep a reference to it.
  explicit MoveRules(const Board& board);

  const Board& GetBoard() const { return board_; }
  const StateCodec& Codec() const { return codec_; }
  State Initial() const { return codec_.Initial(); }
  bool IsWon(State s) const { return codec_.IsWon(s); }

  /// The result of one swipe from `state`.
  Outcome Apply(State state, Swipe swipe) const;
  /// Every swipe from `state` that does something (shifts, leaves or
  /// explodes), in car order, backward sense first; returns how many.
  int Expand(State state, Successors& out) const;

 private:
  /// Blocking cells of one state: bit c of rows[r] and bit r of columns[c].
  struct Occupancy {
    std::array<uint32_t, Board::kMaxSide> rows{};
    std::array<uint32_t, Board::kMaxSide> columns{};
  };
  void Fill(State state, Occupancy& occ) const;
  Outcome Drive(const Occupancy& occ, State state, int car, int sense) const;
  Blocker BlockerAt(bool horizontal, int lane, int at) const;

  /// A car's geometry, worked out once: it drives along `lanes` (rows when
  /// horizontal, else columns) bandFirst … bandFirst + bandSize − 1, covering
  /// `along` cells of them.
  struct Lane {
    bool horizontal = false;
    int bandFirst = 0;
    int bandSize = 1;
    int along = 2;
    uint32_t bandMask = 0;  ///< the band's lanes as bits
    uint32_t bodyMask = 0;  ///< `along` low bits
  };

  const Board& board_;
  StateCodec codec_;
  std::vector<Lane> lanes_;
  Occupancy obstacles_;  ///< every obstacle cell
  Occupancy explosive_;
  Occupancy barriers_;
};

}  // namespace levels
