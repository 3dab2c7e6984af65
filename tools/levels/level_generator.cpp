// LevelGenerator: random layouts, solved and ranked against the plan.
#include "tools/levels/level_generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "tools/levels/hand_made_levels.h"
#include "tools/levels/level_random.h"
#include "tools/levels/move_rules.h"
#include "tools/levels/solver.h"
#include "tools/levels/type_catalogue.h"

namespace levels {
namespace {

using Colour = GeneratedLevel::Colour;

constexpr Colour kPalette[] = {
    {0.90f, 0.22f, 0.20f, 1.0f},  // red
    {0.20f, 0.45f, 0.90f, 1.0f},  // blue
    {0.95f, 0.75f, 0.15f, 1.0f},  // yellow
    {0.25f, 0.70f, 0.35f, 1.0f},  // green
    {0.60f, 0.35f, 0.80f, 1.0f},  // purple
    {0.95f, 0.50f, 0.15f, 1.0f},  // orange
    {0.15f, 0.70f, 0.70f, 1.0f},  // teal
    {0.90f, 0.45f, 0.65f, 1.0f},  // pink
    {0.92f, 0.92f, 0.90f, 1.0f},  // white
    {0.30f, 0.32f, 0.36f, 1.0f},  // graphite
};
constexpr int kPaletteSize = static_cast<int>(sizeof(kPalette) / sizeof(kPalette[0]));
constexpr int kAngles[] = {0, 90, 180, 270};

/// Whether a footprint lands on free cells of the lot, leaving out one car
/// or one obstacle (the one being moved).
bool Fits(const Board& board, const Footprint& f, int skipCar = -1, int skipObstacle = -1) {
  if (!f.InsideLot(board.columns, board.rows)) return false;
  for (size_t i = 0; i < board.cars.size(); ++i)
    if (static_cast<int>(i) != skipCar && board.cars[i].cells.Overlaps(f)) return false;
  for (size_t i = 0; i < board.obstacles.size(); ++i)
    if (static_cast<int>(i) != skipObstacle && board.obstacles[i].cells.Overlaps(f)) return false;
  return true;
}

/// A car of a random kind and heading on free cells; false when none fitted.
bool RandomCar(const LevelPlan& plan, LevelRandom& rng, const Board& board, int skipCar, bool goal, Board::Car& out) {
  for (int tries = 0; tries < 40; ++tries) {
    int length = rng.Chance(plan.longCarPercent) ? 3 : 2;
    Board::Car car = Board::MakeCar(rng.Below(board.columns), rng.Below(board.rows), kAngles[rng.Below(4)], 1, length, goal);
    if (!Fits(board, car.cells, skipCar)) continue;
    out = car;
    return true;
  }
  return false;
}

/// An obstacle of record `type` on free cells with no other obstacle next to
/// it, so that they spread out; false when none fitted.
bool RandomObstacle(LevelRandom& rng, const Board& board, int skipObstacle, int type, Board::Obstacle& out) {
  const TypeCatalogue::ObstacleType& t = TypeCatalogue::Obstacles()[static_cast<size_t>(type)];
  for (int tries = 0; tries < 40; ++tries) {
    int angle = t.width == t.length ? 0 : kAngles[rng.Below(4)];
    Board::Obstacle o = Board::MakeObstacle(rng.Below(board.columns), rng.Below(board.rows), angle, t.width, t.length, t.kind);
    o.type = type;
    if (!Fits(board, o.cells, -1, skipObstacle)) continue;
    Footprint around{o.cells.column - 1, o.cells.row - 1, o.cells.columns + 2, o.cells.rows + 2};
    bool lonely = true;
    for (size_t i = 0; i < board.obstacles.size(); ++i)
      if (static_cast<int>(i) != skipObstacle && board.obstacles[i].cells.Overlaps(around)) lonely = false;
    if (!lonely) continue;
    out = o;
    return true;
  }
  return false;
}

/// The record of a new obstacle of `kind`: for plain ones mostly a block,
/// sometimes a row of cones two cells long.
int ObstacleType(LevelRandom& rng, Board::ObstacleKind kind) {
  std::vector<int> types = TypeCatalogue::GeneratedObstacles(kind);
  if (types.size() > 1 && kind == Board::ObstacleKind::Plain) return rng.Chance(35) ? types[1] : types[0];
  return types.empty() ? -1 : types[0];
}

/// Obstacles first, then cars wherever they fit.
Board Layout(const LevelPlan& plan, LevelRandom& rng) {
  Board board(plan.columns, plan.rows);
  auto place = [&](int count, Board::ObstacleKind kind) {
    for (int k = 0; k < count; ++k) {
      int type = ObstacleType(rng, kind);
      Board::Obstacle o;
      if (type >= 0 && RandomObstacle(rng, board, -1, type, o)) board.obstacles.push_back(o);
    }
  };
  place(plan.plain, Board::ObstacleKind::Plain);
  place(plan.explosive, Board::ObstacleKind::Explosive);
  place(plan.barriers, Board::ObstacleKind::MovingBarrier);
  int cars = rng.Between(plan.minCars, plan.maxCars);
  Board::Car car;
  for (int k = 0; k < cars; ++k)
    if (RandomCar(plan, rng, board, -1, false, car)) board.cars.push_back(car);
  return board;
}

int GoalCount(const Board& board) {
  return static_cast<int>(std::count_if(board.cars.begin(), board.cars.end(), [](const Board::Car& c) { return c.goal; }));
}

/// In goal mode, the goal cars are drawn from those that cannot drive straight out.
void ChooseGoals(const LevelPlan& plan, LevelRandom& rng, Board& board) {
  if (plan.allCars || board.cars.empty() || !Solver::Check(board).empty()) return;
  for (Board::Car& c : board.cars) c.goal = false;
  MoveRules rules(board);
  std::vector<int> boxed;
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(board.cars.size()); ++i) {
    bool out = false;
    for (int8_t sense : {int8_t{-1}, int8_t{1}})
      out |= rules.Apply(rules.Initial(), {static_cast<uint8_t>(i), sense}).effect == MoveRules::Effect::Leave;
    (out ? free : boxed).push_back(i);
  }
  rng.Shuffle(boxed);
  rng.Shuffle(free);
  boxed.insert(boxed.end(), free.begin(), free.end());
  for (int k = 0; k < plan.goals && k < static_cast<int>(boxed.size()); ++k)
    board.cars[static_cast<size_t>(boxed[static_cast<size_t>(k)])].goal = true;
}

// The changes the search tries; each leaves the board as it was when it
// finds no room.

void AddCar(const LevelPlan& plan, LevelRandom& rng, Board& b) {
  Board::Car car;
  if (RandomCar(plan, rng, b, -1, false, car)) b.cars.insert(b.cars.begin() + rng.Below(static_cast<int>(b.cars.size()) + 1), car);
}

void RemoveCar(LevelRandom& rng, Board& b) {
  int k = rng.Below(static_cast<int>(b.cars.size()));
  bool goal = b.cars[static_cast<size_t>(k)].goal;
  b.cars.erase(b.cars.begin() + k);
  std::vector<int> others;
  for (int i = 0; i < static_cast<int>(b.cars.size()); ++i)
    if (!b.cars[static_cast<size_t>(i)].goal) others.push_back(i);
  if (goal && !others.empty())  // the flag goes to another car
    b.cars[static_cast<size_t>(others[static_cast<size_t>(rng.Below(static_cast<int>(others.size())))])].goal = true;
}

void HandOverGoal(LevelRandom& rng, Board& b) {
  std::vector<int> goals, others;
  for (int i = 0; i < static_cast<int>(b.cars.size()); ++i) (b.cars[static_cast<size_t>(i)].goal ? goals : others).push_back(i);
  if (goals.empty() || others.empty()) return;
  b.cars[static_cast<size_t>(goals[static_cast<size_t>(rng.Below(static_cast<int>(goals.size())))])].goal = false;
  b.cars[static_cast<size_t>(others[static_cast<size_t>(rng.Below(static_cast<int>(others.size())))])].goal = true;
}

void MoveObstacle(LevelRandom& rng, Board& b) {
  int k = rng.Below(static_cast<int>(b.obstacles.size()));
  Board::Obstacle& o = b.obstacles[static_cast<size_t>(k)];
  Board::Obstacle moved;
  if (o.type >= 0 && RandomObstacle(rng, b, k, o.type, moved)) o = moved;
}

/// One cell sideways or along, or a quarter turn about the anchor.
void NudgeCar(LevelRandom& rng, Board& b) {
  int k = rng.Below(static_cast<int>(b.cars.size()));
  const Board::Car& c = b.cars[static_cast<size_t>(k)];
  int col = c.anchorColumn, row = c.anchorRow, angle = c.angle;
  switch (rng.Below(5)) {
    case 0: ++col; break;
    case 1: --col; break;
    case 2: ++row; break;
    case 3: --row; break;
    default: angle = (angle + (rng.Chance(50) ? 90 : 270)) % 360; break;
  }
  Board::Car moved = Board::MakeCar(col, row, angle, c.width, c.length, c.goal);
  if (Fits(b, moved.cells, k)) b.cars[static_cast<size_t>(k)] = moved;
}

/// Anywhere, as another kind of car, keeping its goal flag.
void MoveCar(const LevelPlan& plan, LevelRandom& rng, Board& b) {
  int k = rng.Below(static_cast<int>(b.cars.size()));
  Board::Car car;
  if (RandomCar(plan, rng, b, k, b.cars[static_cast<size_t>(k)].goal, car)) b.cars[static_cast<size_t>(k)] = car;
}

/// One small change to a layout.
Board Mutate(const LevelPlan& plan, LevelRandom& rng, const Board& from) {
  Board b = from;
  const int cars = static_cast<int>(b.cars.size());
  const int op = rng.Below(100);
  if (op < 10 && cars < plan.maxCars) AddCar(plan, rng, b);
  else if (op < 20 && cars > plan.minCars) RemoveCar(rng, b);
  else if (op < 32 && !plan.allCars) HandOverGoal(rng, b);
  else if (op < 44 && !b.obstacles.empty()) MoveObstacle(rng, b);
  else if (op < 72 && cars > 0) NudgeCar(rng, b);
  else if (cars > 0) MoveCar(plan, rng, b);
  return b;
}

/// Every obstacle stands in the lane of some car, so that none is scenery.
bool ObstaclesInPlay(const Board& board) {
  for (const Board::Obstacle& o : board.obstacles) {
    bool inLane = std::any_of(board.cars.begin(), board.cars.end(), [&](const Board::Car& c) {
      return c.Horizontal() ? o.cells.row < c.cells.row + c.cells.rows && c.cells.row < o.cells.row + o.cells.rows
                            : o.cells.column < c.cells.column + c.cells.columns &&
                                  c.cells.column < o.cells.column + o.cells.columns;
    });
    if (!inLane) return false;
  }
  return true;
}

/// No swipe of the solution ends against a moving barrier, so the solution
/// plays the same whether the barrier happens to be open or shut.
bool SolutionClearOfBarriers(const Board& board, const std::vector<Swipe>& solution) {
  MoveRules rules(board);
  MoveRules::State s = rules.Initial();
  for (const Swipe& swipe : solution) {
    MoveRules::Outcome o = rules.Apply(s, swipe);
    if (o.blocker == MoveRules::Blocker::MovingBarrier) return false;
    s = o.next;
  }
  return true;
}

bool FirstSwipeCanLose(const Board& board) {
  MoveRules rules(board);
  MoveRules::Successors next;
  int n = rules.Expand(rules.Initial(), next);
  for (int k = 0; k < n; ++k)
    if (next[static_cast<size_t>(k)].outcome.effect == MoveRules::Effect::Explode) return true;
  return false;
}

struct Candidate {
  Board board;
  Solver::Result solved;
  LevelAnalyser::Analysis analysis;
  double score = 0.0;
};

/// The part of the distance from the plan that the optimum alone decides; a
/// lower bound of Score().
double OptimumScore(const LevelPlan& plan, int optimal) {
  int below = std::max(0, plan.minOptimal - optimal);
  int above = std::max(0, optimal - plan.maxOptimal);
  return 10.0 * (below + above) + 2.0 * std::abs(optimal - plan.idealOptimal);
}

/// How far a solved layout is from the plan; 0 is a perfect match. Besides
/// the optimum it weighs the dead-end swipes along the shortest route (those
/// that lose, or leave the level unwinnable) and, a little, how many first
/// swipes keep the optimum open (fewer makes the start less obvious).
double Score(const LevelPlan& plan, const LevelAnalyser::Analysis& a) {
  return OptimumScore(plan, a.optimal) + 1.0 * std::abs(a.routeTraps - plan.idealTraps) +
         0.5 * std::max(0, a.optimalFirstSwipes - 1);
}

/// Losing swipes met along a solution (a cheap stand-in for the analyser's
/// traps when the whole state space is too big to walk).
int LosingSwipesAlong(const Board& board, const std::vector<Swipe>& solution) {
  MoveRules rules(board);
  MoveRules::Successors next;
  MoveRules::State s = rules.Initial();
  int losing = 0;
  for (const Swipe& swipe : solution) {
    int n = rules.Expand(s, next);
    for (int k = 0; k < n; ++k) losing += next[static_cast<size_t>(k)].outcome.effect == MoveRules::Effect::Explode ? 1 : 0;
    s = rules.Apply(s, swipe).next;
  }
  return losing;
}

/// Solves and measures a layout; false when it can never ship or when it
/// scores worse than `worst` (the full exploration is skipped when the
/// optimum alone already tells).
bool Evaluate(const LevelPlan& plan, Board board, Candidate& out, double worst = 1e9) {
  if (board.cars.empty() || !Solver::Check(board).empty() || !ObstaclesInPlay(board)) return false;
  if (!plan.allCars && GoalCount(board) != plan.goals) return false;
  if (plan.firstSwipeCanLose && !FirstSwipeCanLose(board)) return false;
  Solver::Result solved = Solver::Solve(board, plan.stateLimit);
  if (solved.outcome != Solver::Outcome::Solved || solved.optimal < 1) return false;
  if (OptimumScore(plan, solved.optimal) > worst) return false;
  if (!SolutionClearOfBarriers(board, solved.solution)) return false;
  bool hasExplosive = std::any_of(board.obstacles.begin(), board.obstacles.end(),
                                  [](const Board::Obstacle& o) { return o.kind == Board::ObstacleKind::Explosive; });
  LevelAnalyser::Analysis a = LevelAnalyser::Analyse(board, plan.analysisLimit);
  if (a.outcome == Solver::Outcome::Solved) {
    if (a.optimal != solved.optimal) return false;
    if (hasExplosive && a.losingSwipes == 0) return false;  // an explosive obstacle nobody can ever hit
  } else if (a.outcome == Solver::Outcome::LimitReached) {
    // Too many states to walk them all: judge by the solution alone, with no
    // dead ends counted.
    a = {};
    a.outcome = Solver::Outcome::LimitReached;
    a.optimal = solved.optimal;
    a.route = solved.solution;
    a.routeTraps = LosingSwipesAlong(board, solved.solution);
    a.reachable = solved.statesStored;
    if (hasExplosive && a.routeTraps == 0) return false;
  } else {
    return false;
  }
  out.score = Score(plan, a);
  if (out.score > worst) return false;
  out.board = std::move(board);
  out.solved = std::move(solved);
  out.analysis = std::move(a);
  return true;
}

void Finish(GeneratedLevel& level, const Solver::Result& solved) {
  level.solution = solved.solution;
  if (!level.handMade) level.stars = StarLimits::FromOptimal(solved.optimal);
}

GeneratedLevel MakeHandMade(int index) {
  GeneratedLevel level = HandMadeLevels::Get(index);
  Solver::Result solved = Solver::Solve(level.board);
  level.analysis = LevelAnalyser::Analyse(level.board);
  Finish(level, solved);
  return level;
}

GeneratedLevel Search(const LevelPlan& plan, uint64_t seed) {
  const int index = plan.index;
  LevelRandom rng(LevelRandom::Mix(seed, static_cast<uint64_t>(index)));

  // Hill climbing from a few random starts: a change is kept when it brings
  // the layout no further from the plan.
  Candidate best;
  bool found = false;
  int tried = 0;
  for (int start = 0; start < plan.restarts && !(found && best.score <= plan.goodEnough); ++start) {
    Candidate current;
    bool started = false;
    for (int k = 0; k < 50 && !started; ++k, ++tried) {
      Board board = Layout(plan, rng);
      ChooseGoals(plan, rng, board);
      started = Evaluate(plan, std::move(board), current);
    }
    if (!started) continue;
    if (!found || current.score < best.score) {
      best = current;
      found = true;
    }
    for (int step = 0; step < plan.steps && best.score > plan.goodEnough; ++step, ++tried) {
      Candidate next;
      if (!Evaluate(plan, Mutate(plan, rng, current.board), next, current.score)) continue;
      current = std::move(next);
      if (current.score < best.score) best = current;
    }
  }

  GeneratedLevel level;
  level.index = index;
  level.candidatesTried = tried;
  if (!found) return level;  // Verify() names the failure
  level.board = std::move(best.board);
  level.analysis = std::move(best.analysis);
  for (size_t i = 0; i < level.board.cars.size(); ++i) level.colours.push_back(kPalette[rng.Below(kPaletteSize)]);
  Finish(level, best.solved);
  int steps = std::min(plan.tutorialSteps, static_cast<int>(level.solution.size()));
  level.tutorial.assign(level.solution.begin(), level.solution.begin() + steps);
  return level;
}

}  // namespace

GeneratedLevel LevelGenerator::Generate(int index, uint64_t seed) {
  if (index < HandMadeLevels::kCount) return MakeHandMade(index);
  return FromPlan(Curriculum::For(index), seed);
}

GeneratedLevel LevelGenerator::FromPlan(const LevelPlan& plan, uint64_t seed) {
  auto began = std::chrono::steady_clock::now();
  GeneratedLevel level = Search(plan, seed);
  level.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return level;
}

std::vector<GeneratedLevel> LevelGenerator::GenerateRange(int first, int last, uint64_t seed, int jobs,
                                                          const std::function<void(const GeneratedLevel&)>& done) {
  std::vector<GeneratedLevel> out(static_cast<size_t>(std::max(0, last - first + 1)));
  std::atomic<int> next{first};
  std::mutex lock;
  auto work = [&] {
    for (int i = next++; i <= last; i = next++) {
      GeneratedLevel level = Generate(i, seed);
      std::lock_guard<std::mutex> hold(lock);
      if (done) done(level);
      out[static_cast<size_t>(i - first)] = std::move(level);
    }
  };
  std::vector<std::thread> threads;
  for (int j = 1; j < std::max(1, jobs); ++j) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  return out;
}

std::string LevelGenerator::Verify(const GeneratedLevel& level) {
  const Board& board = level.board;
  std::string problem = Solver::Check(board);
  if (!problem.empty()) return problem;
  if (board.cars.empty()) return "no cars";
  if (level.colours.size() != board.cars.size()) return "not one colour per car";
  Solver::Result solved = Solver::Solve(board);
  if (solved.outcome != Solver::Outcome::Solved) return std::string("the solver finds it ") + ToString(solved.outcome);
  if (level.stars.swipe != solved.optimal)
    return "swipe is " + std::to_string(level.stars.swipe) + ", the optimum " + std::to_string(solved.optimal);
  if (!level.stars.StrictlyIncreasing()) return "the star limits do not rise strictly";
  if (!SolutionClearOfBarriers(board, solved.solution)) return "the solution runs into a moving barrier";
  // Each tutorial step has to keep a shortest route open.
  MoveRules rules(board);
  MoveRules::State s = rules.Initial();
  int left = solved.optimal;
  for (size_t k = 0; k < level.tutorial.size(); ++k) {
    MoveRules::Outcome o = rules.Apply(s, level.tutorial[k]);
    if (o.effect != MoveRules::Effect::Shift && o.effect != MoveRules::Effect::Leave)
      return "tutorial step " + std::to_string(k) + " moves nothing or loses";
    s = o.next;
    Solver::Result rest = Solver::SolveFrom(board, s);
    if (rest.outcome != Solver::Outcome::Solved || rest.optimal != --left)
      return "tutorial step " + std::to_string(k) + " leaves every shortest route";
  }
  return {};
}

}  // namespace levels
