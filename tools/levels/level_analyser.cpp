// LevelAnalyser: the whole state graph, then distances to a win over the
// reversed edges.
#include "tools/levels/level_analyser.h"

#include "tools/levels/move_rules.h"
#include "tools/levels/state_table.h"

namespace levels {
namespace {

constexpr uint32_t kUnreached = UINT32_MAX;

/// The explored graph: edges of state i are targets[begin[i] .. begin[i + 1]).
struct Graph {
  // A state's index here is its row in every array below. The start is inserted first, so it is
  // state 0.
  StateTable table;
  std::vector<uint32_t> begin;
  std::vector<uint32_t> targets;
  std::vector<Swipe> swipes;         // parallel to targets
  std::vector<uint16_t> explosions;  // losing swipes per state
  std::vector<uint8_t> won;
};

// Breadth-first walk in which the table is also the queue: new states go to its end, known ones
// give back their old index, and the loop stops once head has caught up. On false the edge lists
// are incomplete and must not be read.
bool Explore(const MoveRules& rules, size_t stateLimit, Graph& g) {
  g.table.Insert(rules.Initial());
  MoveRules::Successors next;
  for (uint32_t head = 0; head < g.table.Size(); ++head) {
    StateCodec::State s = g.table.At(head);
    g.begin.push_back(static_cast<uint32_t>(g.targets.size()));
    bool won = rules.IsWon(s);
    g.won.push_back(won ? 1 : 0);
    uint16_t losing = 0;
    if (!won) {  // a won level takes no more swipes
      int n = rules.Expand(s, next);
      for (int k = 0; k < n; ++k) {
        const MoveRules::Successor& m = next[static_cast<size_t>(k)];
        // An explosion has no state to go on to, so it is counted here and gets no edge.
        if (m.outcome.effect == MoveRules::Effect::Explode) {
          ++losing;
          continue;
        }
        g.targets.push_back(g.table.Insert(m.outcome.next).first);
        g.swipes.push_back(m.swipe);
      }
    }
    g.explosions.push_back(losing);
    // Tested after a whole state is expanded, so the table can end slightly above the limit.
    if (g.table.Size() > stateLimit) return false;
  }
  // Closing entry, so that begin[i + 1] also exists for the last state.
  g.begin.push_back(static_cast<uint32_t>(g.targets.size()));
  return true;
}

/// Swipes left to a win from every state (kUnreached for dead ends).
std::vector<uint32_t> DistancesToWin(const Graph& g) {
  size_t n = g.table.Size();
  std::vector<uint32_t> inBegin(n + 1, 0);
  // Counting sort of the edges by target. Edges 0→1, 0→2 and 1→2 give the counts 0, 0, 1, 2 and
  // then the starts 0, 0, 1, 3: state 2 is entered from sources[1] and sources[2].
  for (uint32_t t : g.targets) ++inBegin[t + 1];
  for (size_t i = 0; i < n; ++i) inBegin[i + 1] += inBegin[i];
  std::vector<uint32_t> sources(g.targets.size());
  // Write positions that advance as sources fills; inBegin itself has to stay intact for the
  // search below.
  std::vector<uint32_t> fill(inBegin.begin(), inBegin.end() - 1);
  for (uint32_t from = 0; from < n; ++from)
    for (uint32_t e = g.begin[from]; e < g.begin[from + 1]; ++e) sources[fill[g.targets[e]]++] = from;

  std::vector<uint32_t> dist(n, kUnreached);
  std::vector<uint32_t> queue;
  queue.reserve(n);
  // All won states start the search together at 0, so the first visit to a state gives its
  // distance to the nearest win.
  for (uint32_t i = 0; i < n; ++i)
    if (g.won[i]) {
      dist[i] = 0;
      queue.push_back(i);
    }
  for (size_t head = 0; head < queue.size(); ++head) {
    uint32_t at = queue[head];
    for (uint32_t e = inBegin[at]; e < inBegin[at + 1]; ++e) {
      uint32_t from = sources[e];
      if (dist[from] != kUnreached) continue;
      dist[from] = dist[at] + 1;
      queue.push_back(from);
    }
  }
  return dist;
}

}  // namespace

LevelAnalyser::Analysis LevelAnalyser::Analyse(const Board& board, size_t stateLimit) {
  Analysis a;
  if (!Solver::Check(board).empty()) return a;
  MoveRules rules(board);
  Graph g;
  bool complete = Explore(rules, stateLimit, g);
  a.reachable = g.table.Size();
  a.bytesUsed = g.table.BytesUsed() + (g.begin.capacity() + g.targets.capacity()) * sizeof(uint32_t) +
                g.swipes.capacity() * sizeof(Swipe) + g.explosions.capacity() * sizeof(uint16_t) + g.won.capacity();
  if (!complete) {
    a.outcome = Solver::Outcome::LimitReached;
    return a;
  }
  std::vector<uint32_t> dist = DistancesToWin(g);
  for (uint32_t i = 0; i < g.table.Size(); ++i) {
    // Explosions are summed only over states that can still be won.
    if (dist[i] == kUnreached) ++a.deadEnds;
    else a.losingSwipes += g.explosions[i];
  }
  auto traps = [&](uint32_t at) {
    int n = g.explosions[at];
    for (uint32_t e = g.begin[at]; e < g.begin[at + 1]; ++e) n += dist[g.targets[e]] == kUnreached ? 1 : 0;
    return n;
  };
  a.firstSwipes = static_cast<int>(g.begin[1] - g.begin[0]) + g.explosions[0];
  a.firstTraps = traps(0);
  // Has to return before the route walk, which needs a finite distance to count down.
  if (dist[0] == kUnreached) {
    a.outcome = Solver::Outcome::Unsolvable;
    return a;
  }
  a.outcome = Solver::Outcome::Solved;
  a.optimal = static_cast<int>(dist[0]);
  // For a dead end the sum wraps to 0, which matches no state that has edges, since won states
  // have none.
  for (uint32_t e = g.begin[0]; e < g.begin[1]; ++e) a.optimalFirstSwipes += dist[g.targets[e]] + 1 == dist[0] ? 1 : 0;
  // Each pass takes the first edge that is one swipe nearer, so a distance of 3 gives three
  // passes.
  for (uint32_t at = 0; dist[at] > 0;) {
    a.routeTraps += traps(at);
    a.routeChoices += static_cast<int>(g.begin[at + 1] - g.begin[at]) + g.explosions[at];
    for (uint32_t e = g.begin[at]; e < g.begin[at + 1]; ++e)
      if (dist[g.targets[e]] + 1 == dist[at]) {
        a.route.push_back(g.swipes[e]);
        at = g.targets[e];
        break;
      }
  }
  return a;
}

}  // namespace levels
