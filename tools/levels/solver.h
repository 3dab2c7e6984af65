// Solver: the fewest swipes that clear a level (every goal car gone, or every
// car in all-cars mode), by breadth-first search over packed board states.
// Swipes that move nothing are never expanded, swipes into an explosive
// obstacle lose and are never taken, and a won state ends the level. When
// the search runs out of states without a win the level is proven
// unsolvable; a state budget bounds the work on huge boards.
//
// Usage:
//   levels::Solver::Result r = levels::Solver::Solve(board);
//   if (r.outcome == levels::Solver::Outcome::Solved) use(r.optimal, r.solution);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/board.h"
#include "tools/levels/swipe.h"

namespace levels {

class Solver {
 public:
  enum class Outcome {
    Solved,        ///< `optimal` and `solution` hold the answer
    Unsolvable,    ///< every reachable state was expanded and none wins
    LimitReached,  ///< the state budget ran out first
    Invalid,       ///< the board is unsound or too big to pack; see `problem`
  };

  struct Result {
    Outcome outcome = Outcome::Invalid;
    int optimal = -1;              ///< fewest swipes, when solved
    std::vector<Swipe> solution;   ///< one shortest sequence, when solved
    uint64_t statesExpanded = 0;   ///< states whose swipes were generated
    uint64_t statesStored = 0;     ///< distinct states met
    size_t bytesUsed = 0;          ///< memory held by the search at its end
    std::string problem;           ///< why the board is invalid
  };

  static constexpr size_t kDefaultStateLimit = 20'000'000;

  Solver() = delete;

  /// Solves `board`, storing at most `stateLimit` states.
  static Result Solve(const Board& board, size_t stateLimit = kDefaultStateLimit);
  /// The same from a later state of the board (a packed state of its
  /// StateCodec), as after some swipes.
  static Result SolveFrom(const Board& board, uint64_t start, size_t stateLimit = kDefaultStateLimit);
  /// Why `board` cannot be searched (unsound layout, too many cars to pack);
  /// empty when it can.
  static std::string Check(const Board& board);
};

const char* ToString(Solver::Outcome outcome);

}  // namespace levels
