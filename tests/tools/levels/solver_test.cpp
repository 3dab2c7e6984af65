// The solver on tiny boards: the game's swipe rule (drive to contact or off
// the lot, explosive obstacles lose, moving barriers are shut), shortest
// solutions, backward moves, proofs of unsolvability, and the analyser's
// dead ends.
#include <gtest/gtest.h>

#include <string>

#include "tools/levels/board.h"
#include "tools/levels/level_analyser.h"
#include "tools/levels/move_rules.h"
#include "tools/levels/solver.h"
#include "tools/levels/state_codec.h"

namespace {

using levels::Board;
using levels::LevelAnalyser;
using levels::MoveRules;
using levels::Solver;
using levels::Swipe;
using Kind = Board::ObstacleKind;

// Anchors by heading (1-wide cars): angle 0 covers rows row … row+l−1 of
// its column; 90 covers columns col−l+1 … col of its row; 180 covers rows
// row−l+1 … row; 270 covers columns col … col+l−1.

TEST(MoveRules, ACarDrivesToContactOrOffTheLot) {
  Board b(6, 6);
  b.AddCar(1, 2, 90, 1, 2, true);             // row 2, columns 0-1
  b.AddCar(3, 2, 0, 1, 2, false);             // column 3, rows 2-3: in the first car's row
  b.AddObstacle(5, 2, 0, 1, 1, Kind::Plain);  // row 2, column 5
  MoveRules rules(b);
  const levels::StateCodec& codec = rules.Codec();

  MoveRules::Outcome right = rules.Apply(rules.Initial(), {0, 1});
  EXPECT_EQ(right.effect, MoveRules::Effect::Shift);
  EXPECT_EQ(right.blocker, MoveRules::Blocker::Car);
  EXPECT_EQ(codec.Position(right.next, 0), 1) << "stops in the cells before the other car (columns 1-2)";

  MoveRules::Outcome left = rules.Apply(rules.Initial(), {0, -1});
  EXPECT_EQ(left.effect, MoveRules::Effect::Leave) << "already at the left edge: it drives off";
  EXPECT_EQ(left.blocker, MoveRules::Blocker::Edge);
  EXPECT_TRUE(codec.Gone(left.next, 0));

  MoveRules::Outcome up = rules.Apply(rules.Initial(), {1, -1});
  EXPECT_EQ(up.effect, MoveRules::Effect::Leave) << "nothing above column 3";
  MoveRules::State s = rules.Apply(up.next, {0, 1}).next;
  EXPECT_EQ(codec.Position(s, 0), 3) << "with the other car gone it stops before the obstacle (columns 3-4)";
  MoveRules::Outcome again = rules.Apply(s, {0, 1});
  EXPECT_EQ(again.effect, MoveRules::Effect::Nothing) << "touching the obstacle: the swipe moves nothing";
  EXPECT_EQ(again.blocker, MoveRules::Blocker::Plain);
  EXPECT_EQ(rules.Apply(s, {0, -1}).effect, MoveRules::Effect::Leave) << "and back the whole way out";
  EXPECT_EQ(rules.Apply(left.next, {0, 1}).effect, MoveRules::Effect::Nothing) << "a car that has left stays gone";
}

TEST(MoveRules, TouchingSwipesMoveNothingAndExplosivesGoOffEvenAtContact) {
  Board b(4, 5);
  b.AddCar(1, 1, 0, 1, 2, true);                 // column 1, rows 1-2
  b.AddObstacle(1, 0, 0, 1, 1, Kind::Explosive);  // right above it
  b.AddObstacle(1, 3, 0, 1, 1, Kind::Plain);      // right below it
  MoveRules rules(b);
  MoveRules::Outcome up = rules.Apply(rules.Initial(), {0, -1});
  EXPECT_EQ(up.effect, MoveRules::Effect::Explode);
  EXPECT_EQ(up.blocker, MoveRules::Blocker::Explosive);
  EXPECT_EQ(up.next, rules.Initial());
  MoveRules::Outcome down = rules.Apply(rules.Initial(), {0, 1});
  EXPECT_EQ(down.effect, MoveRules::Effect::Nothing);
  EXPECT_EQ(down.next, rules.Initial());
  MoveRules::Successors next;
  ASSERT_EQ(rules.Expand(rules.Initial(), next), 1) << "only the explosion is a swipe that does something";
  EXPECT_EQ(next[0].outcome.effect, MoveRules::Effect::Explode);

  Solver::Result r = Solver::Solve(b);
  EXPECT_EQ(r.outcome, Solver::Outcome::Unsolvable) << "the one swipe that moves loses";
  EXPECT_EQ(r.statesStored, 1u);
}

TEST(MoveRules, AWideCarIsStoppedByWhatEitherOfItsLanesMeets) {
  Board b(6, 4);
  b.AddCar(1, 1, 90, 2, 2, true);                 // rows 1-2, columns 0-1
  b.AddObstacle(4, 2, 0, 1, 1, Kind::Plain);      // in its lower lane
  b.AddObstacle(3, 1, 0, 1, 1, Kind::Explosive);  // nearer, in its upper lane
  MoveRules rules(b);
  EXPECT_EQ(rules.Apply(rules.Initial(), {0, 1}).effect, MoveRules::Effect::Explode);
  b.obstacles.pop_back();
  MoveRules plain(b);
  MoveRules::Outcome o = plain.Apply(plain.Initial(), {0, 1});
  EXPECT_EQ(o.effect, MoveRules::Effect::Shift);
  EXPECT_EQ(plain.Codec().Position(o.next, 0), 2);
}

struct SolveCase {
  const char* name;
  Board board;
  Solver::Outcome outcome;
  int optimal;
};

std::vector<SolveCase> SolveCases() {
  std::vector<SolveCase> cases;
  {
    Board b(4, 6);
    b.AddCar(1, 2, 0, 1, 2, true);
    cases.push_back({"one car drives straight out", b, Solver::Outcome::Solved, 1});
  }
  {
    Board b(5, 6);  // boxed in front and back by two cars that can leave
    b.AddCar(2, 2, 0, 1, 2, true);
    b.AddCar(3, 1, 90, 1, 2, false);
    b.AddCar(1, 4, 270, 1, 2, false);
    cases.push_back({"a blocker has to leave first", b, Solver::Outcome::Solved, 2});
  }
  {
    Board b(3, 6);  // the way ahead is shut: back out
    b.AddCar(1, 2, 0, 1, 2, true);
    b.AddObstacle(1, 0, 0, 1, 1, Kind::Plain);
    cases.push_back({"a car backs out past nothing", b, Solver::Outcome::Solved, 1});
  }
  {
    Board b(5, 6);  // the blocker cannot leave, but shifting it clears the way
    b.AddCar(1, 3, 0, 1, 2, true);              // column 1, rows 3-4
    b.AddObstacle(1, 5, 0, 1, 1, Kind::Plain);  // shut below
    b.AddCar(2, 2, 90, 1, 2, false);            // row 2, columns 1-2: above it
    b.AddObstacle(0, 2, 0, 1, 1, Kind::Plain);  // left of the blocker
    b.AddObstacle(4, 2, 0, 1, 1, Kind::Plain);  // and right of it, one cell off
    cases.push_back({"a car that cannot leave shifts out of the way", b, Solver::Outcome::Solved, 2});
  }
  {
    Board b(3, 5);
    b.AddCar(1, 1, 0, 1, 2, true);
    b.AddObstacle(1, 0, 0, 1, 1, Kind::Plain);
    b.AddObstacle(1, 4, 0, 1, 1, Kind::Plain);
    cases.push_back({"shut in between two obstacles", b, Solver::Outcome::Unsolvable, -1});
  }
  {
    Board b(3, 5);  // the only way out runs through a moving barrier, planned shut
    b.AddCar(1, 1, 0, 1, 2, true);
    b.AddObstacle(1, 0, 0, 1, 1, Kind::Plain);
    b.AddObstacle(1, 4, 0, 1, 1, Kind::MovingBarrier);
    cases.push_back({"a moving barrier counts as closed", b, Solver::Outcome::Unsolvable, -1});
  }
  {
    Board b(5, 5);  // all-cars mode: the crossing car must go first
    b.AddCar(2, 2, 0, 1, 2, false);   // column 2, rows 2-3
    b.AddCar(2, 1, 90, 1, 2, false);  // row 1, columns 1-2: above it
    b.AddObstacle(2, 4, 0, 1, 1, Kind::Plain);
    cases.push_back({"all-cars mode clears every car", b, Solver::Outcome::Solved, 2});
  }
  {
    Board b(5, 5);  // a non-goal car that never leaves does not matter in goal mode
    b.AddCar(0, 0, 0, 1, 2, true);
    b.AddCar(3, 1, 0, 1, 2, false);
    b.AddObstacle(3, 0, 0, 1, 1, Kind::Plain);
    b.AddObstacle(3, 3, 0, 1, 1, Kind::Plain);
    cases.push_back({"stuck cars that are not goal cars may stay", b, Solver::Outcome::Solved, 1});
    Board all = b;
    all.cars[0].goal = false;
    cases.push_back({"in all-cars mode the same stuck car makes it unsolvable", all, Solver::Outcome::Unsolvable, -1});
  }
  {
    Board b(6, 6);
    cases.push_back({"no cars at all: won before the first swipe", b, Solver::Outcome::Solved, 0});
  }
  {
    Board b(4, 4);
    b.AddCar(1, 1, 0, 1, 2, true);
    b.AddCar(1, 2, 0, 1, 2, false);
    cases.push_back({"overlapping cars are refused", b, Solver::Outcome::Invalid, -1});
    Board out(4, 4);
    out.AddCar(3, 3, 0, 1, 2, true);
    cases.push_back({"a car reaching outside the lot is refused", out, Solver::Outcome::Invalid, -1});
    Board tilted(4, 4);
    tilted.AddCar(1, 1, 45, 1, 2, true);
    cases.push_back({"a yaw off the grid is refused", tilted, Solver::Outcome::Invalid, -1});
  }
  return cases;
}

TEST(Solver, FindsTheFewestSwipesOrProvesThereAreNone) {
  for (const SolveCase& c : SolveCases()) {
    Solver::Result r = Solver::Solve(c.board);
    EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.problem;
    EXPECT_EQ(r.optimal, c.optimal) << c.name;
    if (r.outcome == Solver::Outcome::Invalid) {
      EXPECT_FALSE(r.problem.empty()) << c.name;
    }
    if (r.outcome != Solver::Outcome::Solved) continue;
    ASSERT_EQ(static_cast<int>(r.solution.size()), r.optimal) << c.name;
    MoveRules rules(c.board);
    MoveRules::State s = rules.Initial();
    for (const Swipe& swipe : r.solution) {
      MoveRules::Outcome o = rules.Apply(s, swipe);
      EXPECT_TRUE(o.effect == MoveRules::Effect::Shift || o.effect == MoveRules::Effect::Leave) << c.name;
      s = o.next;
    }
    EXPECT_TRUE(rules.IsWon(s)) << c.name << ": the solution wins";
  }
}

TEST(Solver, TheAnalyserAgreesOnEveryOptimum) {
  for (const SolveCase& c : SolveCases()) {
    LevelAnalyser::Analysis a = LevelAnalyser::Analyse(c.board);
    EXPECT_EQ(a.outcome, c.outcome) << c.name;
    EXPECT_EQ(a.optimal, c.optimal) << c.name;
    if (a.outcome == Solver::Outcome::Solved) {
      EXPECT_EQ(static_cast<int>(a.route.size()), a.optimal) << c.name;
    }
  }
}

TEST(Solver, BacksOutWhenTheWayAheadIsShut) {
  Board b(3, 6);
  b.AddCar(1, 2, 0, 1, 2, true);              // faces the top edge
  b.AddObstacle(1, 0, 0, 1, 1, Kind::Plain);  // which is shut
  Solver::Result r = Solver::Solve(b);
  ASSERT_EQ(r.optimal, 1);
  EXPECT_EQ(r.solution[0], (Swipe{0, 1}));
  EXPECT_EQ(r.solution[0].Direction(b), levels::ScreenDirection::Down) << "against its heading";
}

TEST(Solver, NeverDrivesIntoAnExplosiveObstacle) {
  {
    Board b(5, 7);
    b.AddCar(2, 2, 0, 1, 2, true);                  // column 2, rows 2-3, facing up
    b.AddObstacle(2, 0, 0, 1, 1, Kind::Explosive);  // up is death
    b.AddCar(3, 5, 90, 1, 2, false);                // row 5, columns 2-3: below it
    b.AddObstacle(4, 5, 0, 1, 1, Kind::Plain);      // that car can only go left
    Solver::Result r = Solver::Solve(b);
    ASSERT_EQ(r.outcome, Solver::Outcome::Solved);
    EXPECT_EQ(r.optimal, 2) << "move the car below away, then back out";
    EXPECT_EQ(r.solution.back(), (Swipe{0, 1}));
  }
  // The blocker can only get out of the goal car's way by driving right up
  // to what stands at the end of its row: fine for a plain obstacle, the end
  // of the level for an explosive one.
  for (Kind end : {Kind::Plain, Kind::Explosive}) {
    Board b(6, 5);
    b.AddCar(1, 2, 0, 1, 2, true);    // column 1, rows 2-3
    b.AddObstacle(1, 4, 0, 1, 1, Kind::Plain);
    b.AddCar(1, 1, 270, 1, 2, false);  // row 1, columns 1-2: above it
    b.AddObstacle(0, 1, 0, 1, 1, Kind::Plain);
    b.AddObstacle(5, 1, 0, 1, 1, end);
    Solver::Result r = Solver::Solve(b);
    if (end == Kind::Plain) {
      EXPECT_EQ(r.optimal, 2);
    } else {
      EXPECT_EQ(r.outcome, Solver::Outcome::Unsolvable);
    }
  }
}

TEST(Solver, AStateBudgetEndsTheSearchWithoutAnAnswer) {
  Board b(6, 6);
  b.AddCar(1, 1, 0, 1, 2, true);
  b.AddObstacle(1, 0, 0, 1, 1, Kind::Plain);
  b.AddObstacle(1, 5, 0, 1, 1, Kind::Plain);  // the goal car is shut in for good
  b.AddCar(3, 1, 90, 1, 2, false);
  b.AddCar(5, 3, 0, 1, 2, false);
  Solver::Result r = Solver::Solve(b, 2);
  EXPECT_EQ(r.outcome, Solver::Outcome::LimitReached);
  EXPECT_EQ(r.optimal, -1);
  EXPECT_EQ(Solver::Solve(b).outcome, Solver::Outcome::Unsolvable);
}

TEST(Solver, SolvesFromALaterStateOfTheBoard) {
  Board b(5, 6);
  b.AddCar(2, 2, 0, 1, 2, true);
  b.AddCar(3, 1, 90, 1, 2, false);
  b.AddCar(1, 4, 270, 1, 2, false);
  MoveRules rules(b);
  MoveRules::State afterBlockerLeft = rules.Apply(rules.Initial(), {1, -1}).next;
  Solver::Result r = Solver::SolveFrom(b, afterBlockerLeft);
  EXPECT_EQ(r.optimal, 1);
}

TEST(StateCodec, PacksEachCarIntoAFieldOfItsLane) {
  Board b(8, 12);
  b.AddCar(0, 0, 0, 1, 2, true);     // 11 places + gone: 4 bits
  b.AddCar(7, 11, 90, 1, 3, false);  // 6 places + gone: 3 bits
  levels::StateCodec codec(b);
  EXPECT_EQ(codec.BitsUsed(), 7);
  EXPECT_EQ(codec.Position(codec.Initial(), 0), 0);
  EXPECT_EQ(codec.Position(codec.Initial(), 1), 5);
  EXPECT_FALSE(codec.IsWon(codec.Initial()));
  MoveRules::State s = codec.WithGone(codec.Initial(), 0);
  EXPECT_TRUE(codec.IsWon(s)) << "the goal car is gone; the other may stay";
  EXPECT_EQ(codec.CarsLeft(s), 1);

  Board big(30, 30);
  for (int c = 0; c < 14; ++c) big.AddCar(c * 2, 0, 0, 1, 2, false);  // 5 bits each
  EXPECT_FALSE(levels::StateCodec(big).Fits());
  EXPECT_EQ(Solver::Solve(big).outcome, Solver::Outcome::Invalid);
}

TEST(LevelAnalyser, FindsTheDeadEndsAPlayerCanWalkInto) {
  // The goal car (row 4) drives out left at once. But if the car in column 2
  // first goes down into row 4 and the crossing car above it then leaves,
  // the column car can never get out of the way again: up it would meet the
  // explosive obstacle, down is shut.
  Board b(6, 7);
  b.AddObstacle(2, 0, 0, 1, 1, Kind::Explosive);
  b.AddCar(3, 1, 90, 1, 2, false);  // row 1, columns 2-3
  b.AddCar(2, 2, 0, 1, 2, false);   // column 2, rows 2-3
  b.AddObstacle(2, 6, 0, 1, 1, Kind::Plain);
  b.AddCar(3, 4, 270, 1, 2, true);  // row 4, columns 3-4: the goal car
  b.AddObstacle(5, 4, 0, 1, 1, Kind::Plain);

  LevelAnalyser::Analysis a = LevelAnalyser::Analyse(b);
  ASSERT_EQ(a.outcome, Solver::Outcome::Solved);
  EXPECT_EQ(a.optimal, 1);
  EXPECT_EQ(a.deadEnds, 1u);
  EXPECT_EQ(a.losingSwipes, 1u) << "the column car going up once the crossing car has gone";
  EXPECT_EQ(a.firstSwipes, 4) << "column car down, crossing car left or right, goal car left";
  EXPECT_EQ(a.firstTraps, 0);
  EXPECT_EQ(a.optimalFirstSwipes, 1);
  EXPECT_EQ(a.routeTraps, 0);
  EXPECT_GT(a.DeadEndShare(), 0.0);

  // Once the column car is down, leaving with the crossing car walks into the dead end.
  MoveRules rules(b);
  MoveRules::State down = rules.Apply(rules.Initial(), {1, 1}).next;
  EXPECT_EQ(Solver::SolveFrom(b, down).optimal, 2);
  MoveRules::State trapped = rules.Apply(down, {0, 1}).next;
  EXPECT_EQ(Solver::SolveFrom(b, trapped).outcome, Solver::Outcome::Unsolvable);
}

}  // namespace
