// The generator: it reproduces the shipped data from the seed, gives the
// same levels on any number of threads, follows a level's plan, and refuses
// to pass levels that may not ship. Star limits from optima.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/levels/curriculum.h"
#include "tools/levels/hand_made_levels.h"
#include "tools/levels/level_generator.h"
#include "tools/levels/level_writer.h"
#include "tools/levels/move_rules.h"
#include "tools/levels/star_limits.h"
#include "tools/levels/type_catalogue.h"

namespace {

using levels::Board;
using levels::GeneratedLevel;
using levels::LevelGenerator;
using levels::LevelWriter;

// Opened in binary so that line endings reach the byte comparison unchanged. A file that cannot be
// opened yields an empty string, which shows up as a mismatch in the caller.
std::string ReadShipped(const std::string& name) {
  std::ifstream in(std::filesystem::path(CARPARK_ASSET_DIR) / (name + ".json"), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Count(const Board& b, Board::ObstacleKind kind) {
  int n = 0;
  for (const Board::Obstacle& o : b.obstacles) n += o.kind == kind ? 1 : 0;
  return n;
}

TEST(LevelGenerator, RemakesShippedLevelsByteForByteFromTheSeed) {
  // The hand-made levels, the teaching levels and a few quick ones further on;
  // `level_generator --check` compares all of them.
  for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12}) {
    GeneratedLevel level = LevelGenerator::Generate(index, LevelGenerator::kShippedSeed);
    EXPECT_EQ(LevelWriter::LevelJson(level), ReadShipped(LevelWriter::LevelName(index))) << "level " << index;
  }
  // The database is built from the number of levels alone, so this covers the full list even
  // though only some levels are generated above.
  EXPECT_EQ(LevelWriter::DatabaseJson(levels::Curriculum::kLevels), ReadShipped("levels/level_database"));
}

TEST(LevelGenerator, TheTutorialDatabaseHoldsTheTutorialsOfTheTeachingLevels) {
  std::vector<GeneratedLevel> withTutorials;
  for (int index = 0; index < levels::Curriculum::kZoneSize; ++index) {
    GeneratedLevel level = LevelGenerator::Generate(index, LevelGenerator::kShippedSeed);
    // Only levels that carry steps are passed on, in index order, and the first of them has to be
    // level 0.
    if (!level.tutorial.empty()) withTutorials.push_back(level);
  }
  ASSERT_FALSE(withTutorials.empty());
  EXPECT_EQ(withTutorials.front().index, 0);
  EXPECT_EQ(LevelWriter::TutorialDatabaseJson(withTutorials), ReadShipped("levels/tutorial_database"))
      << "no level past the first zone has a tutorial";
}

TEST(LevelGenerator, GivesTheSameLevelsOnAnyNumberOfThreads) {
  // Both ends of the range are included, so 4 to 9 makes six levels; 7 is the seed and the last
  // argument the number of threads.
  std::vector<GeneratedLevel> one = LevelGenerator::GenerateRange(4, 9, 7, 1);
  std::vector<GeneratedLevel> many = LevelGenerator::GenerateRange(4, 9, 7, 4);
  ASSERT_EQ(one.size(), 6u);
  ASSERT_EQ(many.size(), 6u);
  for (size_t i = 0; i < one.size(); ++i) {
    // Threads may finish in a different order, so the position in the result is checked as well as
    // the content.
    EXPECT_EQ(one[i].index, static_cast<int>(4 + i));
    EXPECT_EQ(LevelWriter::LevelJson(one[i]), LevelWriter::LevelJson(many[i])) << one[i].index;
  }
  // Entry 2 is level 6 made with seed 7, compared here with level 6 made with seed 8. Without this
  // check a generator that ignored its seed would still pass the loop above.
  EXPECT_NE(LevelWriter::LevelJson(one[2]), LevelWriter::LevelJson(LevelGenerator::Generate(6, 8)))
      << "another seed, another level";
}

TEST(LevelGenerator, FollowsTheLevelsPlan) {
  struct Case {
    const char* name;
    levels::LevelPlan plan;
  };
  std::vector<Case> cases;
  {
    // Each plan starts from a fresh LevelPlan, so a field not set here keeps its default and
    // nothing carries over from the case before.
    levels::LevelPlan p;
    p.index = 500;
    p.columns = 6; p.rows = 7; p.minCars = 6; p.maxCars = 8; p.goals = 2; p.plain = 1; p.barriers = 1;
    p.minOptimal = 4; p.maxOptimal = 6; p.idealOptimal = 5; p.restarts = 2; p.steps = 150;
    cases.push_back({"goal mode with a moving barrier", p});
  }
  {
    levels::LevelPlan p;
    p.index = 501;
    // No goal count is set in all-cars mode, which is why the goal check below is skipped for this
    // plan.
    p.columns = 5; p.rows = 7; p.minCars = 5; p.maxCars = 6; p.allCars = true; p.explosive = 1;
    p.minOptimal = 5; p.maxOptimal = 7; p.idealOptimal = 6; p.idealTraps = 1; p.restarts = 2; p.steps = 150;
    cases.push_back({"all-cars mode with an explosive obstacle", p});
  }
  {
    levels::LevelPlan p;
    p.index = 502;
    p.columns = 5; p.rows = 7; p.minCars = 3; p.maxCars = 4; p.explosive = 1; p.firstSwipeCanLose = true;
    p.minOptimal = 2; p.maxOptimal = 3; p.idealOptimal = 3; p.tutorialSteps = 2; p.restarts = 2; p.steps = 150;
    cases.push_back({"a first swipe that can lose, with a tutorial", p});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const levels::LevelPlan& p = c.plan;
    GeneratedLevel l = LevelGenerator::FromPlan(p, 99);
    // Verify returns the text of the problem it finds, and an empty string for a level that
    // passes.
    EXPECT_EQ(LevelGenerator::Verify(l), "");
    EXPECT_EQ(l.index, p.index);
    EXPECT_EQ(l.board.columns, p.columns);
    EXPECT_EQ(l.board.rows, p.rows);
    EXPECT_EQ(l.board.AllCarsMode(), p.allCars);
    int goals = 0;
    for (const Board::Car& car : l.board.cars) goals += car.goal ? 1 : 0;
    if (!p.allCars) {
      EXPECT_EQ(goals, p.goals);
    }
    EXPECT_GE(static_cast<int>(l.board.cars.size()), p.minCars);
    EXPECT_LE(static_cast<int>(l.board.cars.size()), p.maxCars);
    EXPECT_EQ(Count(l.board, Board::ObstacleKind::Plain), p.plain);
    EXPECT_EQ(Count(l.board, Board::ObstacleKind::Explosive), p.explosive);
    EXPECT_EQ(Count(l.board, Board::ObstacleKind::MovingBarrier), p.barriers);
    // The first star limit equals the optimum, which Verify has just confirmed, so it can stand
    // for the optimum when the plan's range is checked.
    EXPECT_GE(l.stars.swipe, p.minOptimal);
    EXPECT_LE(l.stars.swipe, p.maxOptimal);
    // A tutorial follows the solution and cannot be longer than it: two steps asked for with an
    // optimum of 3 give two, and a plan without a tutorial gives none.
    EXPECT_EQ(static_cast<int>(l.tutorial.size()), std::min(p.tutorialSteps, l.stars.swipe));
    EXPECT_EQ(l.colours.size(), l.board.cars.size());
  }
}

TEST(LevelGenerator, RefusesLevelsThatMayNotShip) {
  // The unchanged level has to pass first; otherwise the cases below could be refused for a reason
  // of its own. Each case starts again from this copy and damages one thing.
  GeneratedLevel good = levels::HandMadeLevels::Get(2);
  ASSERT_EQ(LevelGenerator::Verify(good), "");
  struct Case {
    const char* name;
    GeneratedLevel level;
    const char* problem;
  };
  std::vector<Case> cases;
  GeneratedLevel l = good;
  // These limits still rise strictly, so the only thing wrong is a first limit of 4 where the
  // optimum is 3.
  l.stars = {4, 5, 7};
  cases.push_back({"three stars above the optimum", l, "swipe is 4, the optimum 3"});
  l = good;
  // The first limit matches the optimum here, leaving the equal second limit as the reason for
  // refusal.
  l.stars = {3, 3, 7};
  cases.push_back({"two limits alike", l, "do not rise strictly"});
  l = good;
  l.tutorial = {{1, -1}};  // the goal car facing its obstacle: nothing moves
  cases.push_back({"a tutorial step that moves nothing", l, "tutorial step 0 moves nothing"});
  l = good;
  // This step does move a car, so it gets past the check for idle steps and is refused for leading
  // off the shortest routes.
  l.tutorial = {{1, 1}};  // down against the car below: a wasted shift
  cases.push_back({"a tutorial step off every shortest route", l, "tutorial step 0 leaves every shortest route"});
  l = good;
  l.board.obstacles[0].kind = Board::ObstacleKind::MovingBarrier;
  l.board.cars[0].goal = false;  // only the car under the barrier is a goal car now...
  l.board.obstacles.push_back(Board::MakeObstacle(3, 5, 0, 1, 1, Board::ObstacleKind::Plain));  // ...and its back is shut
  cases.push_back({"a goal car whose only way out is a moving barrier", l, "the solver finds it unsolvable"});
  l = good;
  l.colours.pop_back();
  cases.push_back({"a car without a colour", l, "not one colour per car"});
  l = good;
  // At yaw 270 the car covers columns 0 and 1 of row 1. It gets a colour too, or the colour count
  // could be reported instead of the overlap.
  l.board.cars.push_back(Board::MakeCar(0, 1, 270, 1, 2, false));  // across the first car
  l.colours.push_back({});
  cases.push_back({"overlapping cars", l, "overlaps"});
  for (const Case& c : cases) {
    // Only part of the message is matched, because Verify may put details such as record names or
    // numbers around it.
    std::string problem = LevelGenerator::Verify(c.level);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
  }
}

TEST(LevelGenerator, RefusesASolutionThatStopsAgainstAMovingBarrier) {
  // The goal car waits for a one-cell car to get out of its row, and the only
  // way for that car is up to whatever stands at the top of its column. An
  // open barrier there would let it drive out instead, and the play would
  // no longer be the solution's.
  for (Board::ObstacleKind top : {Board::ObstacleKind::Plain, Board::ObstacleKind::MovingBarrier}) {
    // The small car at column 1, row 2 is blocked below by the obstacle in row 3, so it can only
    // go up to row 1, under the one in row 0. The goal car is shut in on the right by column 4 and
    // leaves to the left once row 2 is clear: two swipes, hence limits made from an optimum of 2.
    GeneratedLevel l;
    l.board = Board(5, 6);
    l.board.AddObstacle(1, 0, 0, 1, 1, top);
    l.board.AddCar(1, 2, 0, 1, 1, false);  // column 1, row 2
    l.board.AddObstacle(1, 3, 0, 1, 1, Board::ObstacleKind::Plain);
    l.board.AddCar(2, 2, 270, 1, 2, true);  // row 2, columns 2-3
    l.board.AddObstacle(4, 2, 0, 1, 1, Board::ObstacleKind::Plain);
    // Verify wants one colour per car; the default values are enough.
    l.colours.resize(2);
    l.stars = levels::StarLimits::FromOptimal(2);
    std::string problem = LevelGenerator::Verify(l);
    // Both rounds use the same layout, so the obstacle's kind alone decides between passing and
    // being refused.
    const char* expected = top == Board::ObstacleKind::Plain ? "" : "the solution runs into a moving barrier";
    EXPECT_EQ(problem, expected) << levels::ToString(top);
  }
}

TEST(StarLimits, RiseStrictlyAndLeaveMoreRoomOnLongerLevels) {
  struct Case {
    int optimal;
    levels::StarLimits limits;
  };
  // The first limit is the optimum itself, and the gaps after it widen: 1 and 1 at an optimum of
  // 2, 2 and 2 at 4, 3 and 4 at 9, 6 and 7 at 20.
  const Case cases[] = {{1, {1, 2, 3}}, {2, {2, 3, 4}}, {4, {4, 6, 8}}, {9, {9, 12, 16}}, {20, {20, 26, 33}}};
  for (const Case& c : cases) EXPECT_EQ(levels::StarLimits::FromOptimal(c.optimal), c.limits) << c.optimal;
  // Short levels have the narrowest gaps, a single swipe at an optimum of 1, so the sweep starts
  // there.
  for (int optimal = 1; optimal <= 60; ++optimal)
    EXPECT_TRUE(levels::StarLimits::FromOptimal(optimal).StrictlyIncreasing()) << optimal;
}

TEST(LevelWriter, WritesTheRecordsInTheDatabasesLayout) {
  // Whole records are searched for as text, which pins the key order, the spacing, the column
  // before the row in a position, and two decimals for the colour channels but none for alpha.
  GeneratedLevel l = levels::HandMadeLevels::Get(2);
  std::string json = LevelWriter::LevelJson(l);
  EXPECT_NE(json.find("{\"obstacle\": \"templates/obstacles/block\", \"position\": [3, 0], \"angle\": 0}"),
            std::string::npos);
  EXPECT_NE(json.find("{\"movableObject\": \"levels/cars/car_1x2\", \"position\": [3, 2], \"angle\": 180, "
                      "\"finish\": true, \"color\": [0.90, 0.22, 0.20, 1]}"),
            std::string::npos);
  // The argument is a count, not a last index: 3 lists levels 0 to 2. Obstacle types come from the
  // catalogue, so each must appear whether or not those levels use it.
  std::string db = LevelWriter::DatabaseJson(3);
  EXPECT_NE(db.find("\"levels\": [\"levels/level_0\", \"levels/level_1\", \"levels/level_2\"]"), std::string::npos);
  for (const auto& type : levels::TypeCatalogue::Obstacles()) EXPECT_NE(db.find(type.record), std::string::npos);
}

}  // namespace
