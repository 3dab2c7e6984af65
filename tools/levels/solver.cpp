// Solver: breadth-first search with parent links for the route back.
#include "tools/levels/solver.h"

#include <algorithm>

#include "tools/levels/move_rules.h"
#include "tools/levels/state_table.h"

namespace levels {

// Finds a shortest winning swipe sequence by expanding states in the order they were discovered.
// Solve and SolveFrom both run Check first and return its text in `problem` with the outcome left
// Invalid, so Search runs only on boards that passed. Search keeps the table, `parent` and `via`
// in step: entry i of each describes the same state.
std::string Solver::Check(const Board& board) {
  std::vector<std::string> problems = board.Problems();
  if (!problems.empty()) return problems.front();
  // Each car takes at least one bit of state, so more than 64 cars can never fit.
  if (board.cars.size() > 64) return "more than 64 cars";
  StateCodec codec(board);
  if (!codec.Fits()) return "the cars need " + std::to_string(codec.BitsUsed()) + " bits of state, more than 64";
  return {};
}

namespace {

/// Breadth-first search from `start` on a board that passed Check().
Solver::Result Search(const MoveRules& rules, uint64_t start, size_t stateLimit) {
  using Outcome = Solver::Outcome;
  Solver::Result result;
  StateTable table;
  std::vector<uint32_t> parent;  // index of the state each state was first reached from
  std::vector<Swipe> via;        // the swipe that reached it
  auto finish = [&](Outcome outcome) {
    result.outcome = outcome;
    result.statesStored = table.Size();
    result.bytesUsed = table.BytesUsed() + parent.capacity() * sizeof(uint32_t) + via.capacity() * sizeof(Swipe);
    return result;
  };

  table.Insert(start);
  // The start has no predecessor; kNone ends the walk back, and the empty swipe stored with it
  // only keeps the indices aligned.
  parent.push_back(StateTable::kNone);
  via.push_back({});
  if (rules.IsWon(start)) {
    result.optimal = 0;
    return finish(Outcome::Solved);
  }

  MoveRules::Successors next;
  int depth = 0;
  // If the start yields 3 new states, the table holds 4 when head reaches 1, so depth becomes 1
  // and depthEnd 4: indices 1 to 3 are one swipe away.
  size_t depthEnd = 1;  // the queue is the table: indices [.., depthEnd) are at `depth`
  for (uint32_t head = 0; head < table.Size(); ++head) {
    if (head == depthEnd) {
      ++depth;
      depthEnd = table.Size();
    }
    ++result.statesExpanded;
    int n = rules.Expand(table.At(head), next);
    for (int k = 0; k < n; ++k) {
      const MoveRules::Successor& s = next[static_cast<size_t>(k)];
      if (s.outcome.effect == MoveRules::Effect::Explode) continue;
      auto [index, added] = table.Insert(s.outcome.next);
      // A state met before was reached in no more swipes than now, so its first parent stays.
      if (!added) continue;
      parent.push_back(head);
      via.push_back(s.swipe);
      // Testing on discovery rather than on expansion is still optimal, because states are found
      // in order of depth; the new one lies one swipe beyond `head`.
      if (rules.IsWon(s.outcome.next)) {
        result.optimal = depth + 1;
        for (uint32_t at = index; parent[at] != StateTable::kNone; at = parent[at]) result.solution.push_back(via[at]);
        std::reverse(result.solution.begin(), result.solution.end());
        return finish(Outcome::Solved);
      }
      if (table.Size() >= stateLimit) return finish(Outcome::LimitReached);
    }
  }
  return finish(Outcome::Unsolvable);
}

}  // namespace

Solver::Result Solver::Solve(const Board& board, size_t stateLimit) {
  Result result;
  result.problem = Check(board);
  if (!result.problem.empty()) return result;
  MoveRules rules(board);
  return Search(rules, rules.Initial(), stateLimit);
}

Solver::Result Solver::SolveFrom(const Board& board, uint64_t start, size_t stateLimit) {
  Result result;
  result.problem = Check(board);
  if (!result.problem.empty()) return result;
  return Search(MoveRules(board), start, stateLimit);
}

const char* ToString(Solver::Outcome outcome) {
  switch (outcome) {
    case Solver::Outcome::Solved: return "solved";
    case Solver::Outcome::Unsolvable: return "unsolvable";
    case Solver::Outcome::LimitReached: return "state limit reached";
    case Solver::Outcome::Invalid: return "invalid";
  }
  return "?";
}

}  // namespace levels
