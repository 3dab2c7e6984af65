// LevelAnalyser: explores every reachable state of a level (not only up to
// the first win) to measure how hard it plays: how many states the player can
// reach, how many of them are dead ends (no win can be reached from them any
// more), and how many of the swipes open to the player along a shortest
// route lose the level or lead into a dead end. The generator ranks
// candidates by these numbers; the solver alone is enough to prove a level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/levels/board.h"
#include "tools/levels/solver.h"
#include "tools/levels/swipe.h"

namespace levels {

class LevelAnalyser {
 public:
  struct Analysis {
    Solver::Outcome outcome = Solver::Outcome::Invalid;
    int optimal = -1;              ///< fewest swipes from the start, when solvable
    uint64_t reachable = 0;        ///< states reachable from the start (won ones included)
    uint64_t deadEnds = 0;         ///< reachable states from which no win is reachable
    uint64_t losingSwipes = 0;     ///< swipes into an explosive obstacle, over all reachable states
    int firstSwipes = 0;           ///< swipes at the start that move something
    int firstTraps = 0;            ///< of those, the ones that lose or lead into a dead end
    int optimalFirstSwipes = 0;    ///< of those, the ones that keep a shortest route open
    int routeTraps = 0;            ///< losing or dead-end swipes met along one shortest route
    int routeChoices = 0;          ///< all moving swipes met along that route
    std::vector<Swipe> route;      ///< that route
    size_t bytesUsed = 0;

    /// Share of reachable states that are dead ends.
    double DeadEndShare() const { return reachable ? static_cast<double>(deadEnds) / static_cast<double>(reachable) : 0.0; }
  };

  LevelAnalyser() = delete;

  /// Explores at most `stateLimit` states; beyond that the outcome is LimitReached.
  static Analysis Analyse(const Board& board, size_t stateLimit = 4'000'000);
};

}  // namespace levels
