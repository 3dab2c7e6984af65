// Every shipped level, loaded by the game's own data code: sound layouts,
// solvable, three stars exactly at the optimum, star limits rising strictly,
// tutorials that play a shortest solution, and a curve that teaches first
// and then gets harder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/level/tutorial_database.h"
#include "tests/support/engine_fixture.h"
#include "tools/levels/board_loader.h"
#include "tools/levels/move_rules.h"
#include "tools/levels/solver.h"
#include "tools/levels/type_catalogue.h"

namespace {

using levels::Board;
using levels::BoardLoader;
using levels::MoveRules;
using levels::Solver;

// The first test pins this count, and the other tests use it as their loop bound and index with
// it. Together with kZone it splits the levels into 160 / 10 = 16 zones, level i lying in zone i /
// 10: level 25 belongs to zone 2. It has to stay a multiple of kZone, or the last levels would
// index past the zone list.
constexpr int kLevels = 160;
constexpr int kZone = 10;

// Keeps what follows the last slash, so "a/b/c" gives "c". Without a slash rfind returns npos, and
// npos + 1 wraps to 0, which keeps the whole string.
std::string FileName(const std::string& record) { return record.substr(record.rfind('/') + 1); }

int Count(const Board& b, Board::ObstacleKind kind) {
  int n = 0;
  for (const Board::Obstacle& o : b.obstacles) n += o.kind == kind ? 1 : 0;
  return n;
}

class ShippedLevels : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The obstacle templates need the component classes of these modules.
    engine::InstallPhysics(engine());
    engine::InstallAnimator(engine());
    engine::RenderOptions render;
    render.mode = engine::RenderMode::None;
    engine::InstallRendering(engine(), render);
    database = engine::AssetDatabase::Load<LevelDatabase>("levels/level_database");
    tutorials = engine::AssetDatabase::Load<TutorialDatabase>("levels/tutorial_database");
    // A fatal failure in SetUp makes googletest skip the test body, so the tests use both pointers
    // without checking them again.
    ASSERT_NE(database, nullptr);
    ASSERT_NE(tutorials, nullptr);
  }

  // Builds the solver's view of a level and fails the running test if a record could not be
  // converted. It uses EXPECT because ASSERT needs a void function, so a board comes back even
  // then, lacking the skipped records. A null level gives an empty board and reports no problem;
  // callers have to notice that themselves.
  Board BoardOf(int index) {
    const Level* level = database->GetLevel(index);
    std::vector<std::string> problems;
    Board b = level ? BoardLoader::FromLevel(*level, &problems) : Board();
    EXPECT_TRUE(problems.empty()) << "level " << index << ": " << (problems.empty() ? "" : problems.front());
    return b;
  }

  LevelDatabase* database = nullptr;
  TutorialDatabase* tutorials = nullptr;
};

TEST_F(ShippedLevels, TheDatabaseHoldsSixteenZonesOfTenAndTheTypesTheToolsPlanWith) {
  ASSERT_EQ(database->LevelsCount(), kLevels);
  for (int i = 0; i < kLevels; ++i) {
    ASSERT_NE(database->GetLevel(i), nullptr) << i;
    // The name carries the index, so this also pins the order of the levels, which the later tests
    // rely on when they speak of level 6 or zone 8.
    EXPECT_EQ(database->GetLevel(i)->name(), "level_" + std::to_string(i));
  }
  const auto& obstacles = levels::TypeCatalogue::Obstacles();
  // Fatal, because the loop indexes the catalogue by database position. The order has to agree as
  // well as the content: a board obstacle stores its type as an index into this catalogue.
  ASSERT_EQ(database->ObstaclesCount(), static_cast<int>(obstacles.size()));
  for (int i = 0; i < database->ObstaclesCount(); ++i) {
    const Obstacle* type = database->GetObstacle(i);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name(), FileName(obstacles[static_cast<size_t>(i)].record));
    EXPECT_EQ(type->Size(), Vector2Int(obstacles[static_cast<size_t>(i)].width, obstacles[static_cast<size_t>(i)].length));
    // KindOf answers Plain for a type without skins, so an empty skin list could otherwise slip
    // through the kind check below.
    ASSERT_GE(type->SkinsCount(), 1);
    // The game tells explosive obstacles by their template's layer alone.
    EXPECT_EQ(BoardLoader::KindOf(*type), obstacles[static_cast<size_t>(i)].kind) << type->name();
  }
  const auto& cars = levels::TypeCatalogue::Cars();
  ASSERT_EQ(database->MovableObjectsCount(), static_cast<int>(cars.size()));
  for (int i = 0; i < database->MovableObjectsCount(); ++i) {
    const MovableObject* type = database->GetMovableObject(i);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name(), FileName(cars[static_cast<size_t>(i)].record));
    EXPECT_EQ(type->Size(), Vector2Int(cars[static_cast<size_t>(i)].width, cars[static_cast<size_t>(i)].length));
    EXPECT_NE(type->MovablePrefab(), nullptr);
  }
  EXPECT_EQ(log().CountContaining(engine::LogLevel::Error, ""), 0) << "the data loads without a complaint";
}

TEST_F(ShippedLevels, EveryLevelIsSoundSolvableAndScoredFromItsOptimum) {
  for (int i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const Level* level = database->GetLevel(i);
    ASSERT_NE(level, nullptr);
    Board b = BoardOf(i);
    ASSERT_FALSE(b.cars.empty());
    // The loader skips cars without a type, so equal counts mean that car i on the board is record
    // i of the level.
    ASSERT_EQ(static_cast<int>(b.cars.size()), level->MovableObjectsCount());
    // Inside the lot and on cells of its own: the road triggers run beyond
    // the lot's edges, so a footprint inside the lot is never on one.
    std::vector<std::string> problems = b.Problems();
    // The message is evaluated only when the check fails, so front() has an element to read.
    EXPECT_TRUE(problems.empty()) << problems.front();

    Solver::Result r = Solver::Solve(b);
    ASSERT_EQ(r.outcome, Solver::Outcome::Solved) << levels::ToString(r.outcome);
    EXPECT_EQ(level->Swipe(), r.optimal) << "three stars exactly at the optimum";
    EXPECT_LT(level->Swipe(), level->Swipe2());
    EXPECT_LT(level->Swipe2(), level->Swipe3());

    // The solution plays the same whether a moving barrier is open or shut.
    MoveRules rules(b);
    // The replay feeds each resulting state into the next swipe, checking the solver's answer
    // against the move rules on their own.
    MoveRules::State s = rules.Initial();
    for (const levels::Swipe& swipe : r.solution) {
      MoveRules::Outcome o = rules.Apply(s, swipe);
      EXPECT_NE(o.blocker, MoveRules::Blocker::MovingBarrier) << "car " << int(swipe.car);
      s = o.next;
    }
    EXPECT_TRUE(rules.IsWon(s));
  }
}

TEST_F(ShippedLevels, TutorialsPlayTheFirstSwipesOfAShortestSolution) {
  ASSERT_FALSE(tutorials->Tutorials().empty());
  EXPECT_NE(tutorials->GetTutorial(database->GetLevel(0)), nullptr) << "the first level starts with its tutorial";
  for (const TutorialInfo& info : tutorials->Tutorials()) {
    ASSERT_NE(info.Level(), nullptr);
    // Levels are matched by pointer, not by name; -1 survives the loop when the tutorial points at
    // a level the database does not hold.
    int index = -1;
    for (int i = 0; i < kLevels; ++i)
      if (database->GetLevel(i) == info.Level()) index = i;
    ASSERT_GE(index, 0) << "a tutorial for a level outside the database";
    SCOPED_TRACE("level " + std::to_string(index));
    // The lookup returns a single entry, so if two tutorials named the same level, at least one of
    // them would fail here.
    EXPECT_EQ(tutorials->GetTutorial(info.Level()), &info) << "one tutorial per level";
    ASSERT_GT(info.StepsCount(), 0);

    Board b = BoardOf(index);
    MoveRules rules(b);
    MoveRules::State s = rules.Initial();
    // An unsolvable board gives -1 here, and the step count, already known to be positive, then
    // fails the next check.
    int left = Solver::Solve(b).optimal;
    ASSERT_LE(info.StepsCount(), left);
    for (int k = 0; k < info.StepsCount(); ++k) {
      TutorialInfo::TutorialStep step = info.GetStep(k);
      ASSERT_GE(step.CarId(), 0);
      ASSERT_LT(step.CarId(), static_cast<int>(b.cars.size()));
      // Turns a screen direction into a sense along the car's own axis: -1 for up or left, 1 for
      // down or right, 0 when the car cannot drive that way. The cast goes by value, so the game's
      // directions and ScreenDirection have to be numbered alike.
      int sense = levels::Swipe::SenseOf(b.cars[static_cast<size_t>(step.CarId())],
                                         static_cast<levels::ScreenDirection>(step.Direction()));
      ASSERT_NE(sense, 0) << "step " << k << " swipes across the car's axis";
      MoveRules::Outcome o = rules.Apply(s, {static_cast<uint8_t>(step.CarId()), static_cast<int8_t>(sense)});
      // A swipe that moves nothing would waste a step, and an explosion would lose the level.
      ASSERT_TRUE(o.effect == MoveRules::Effect::Shift || o.effect == MoveRules::Effect::Leave) << "step " << k;
      s = o.next;
      // Each step has to bring the win exactly one swipe closer. With an optimum of 3, the boards
      // after steps 0, 1 and 2 must need 2, 1 and 0 more swipes; a detour leaves the number too
      // high and fails.
      EXPECT_EQ(Solver::SolveFrom(b, s).optimal, --left) << "step " << k << " keeps a shortest solution open";
    }
  }
}

TEST_F(ShippedLevels, TheFirstTenLevelsTeachOneThingAtATime) {
  std::vector<Board> first;
  for (int i = 0; i < kZone; ++i) first.push_back(BoardOf(i));
  using Kind = Board::ObstacleKind;
  EXPECT_EQ(first[0].cars.size(), 1u) << "one car";
  EXPECT_TRUE(first[0].obstacles.empty());
  EXPECT_GT(first[1].cars.size(), 1u) << "then a few";
  EXPECT_TRUE(first[1].obstacles.empty());
  EXPECT_EQ(Count(first[2], Kind::Plain), 1) << "then a blocker";
  EXPECT_TRUE(first[3].AllCarsMode()) << "then all-cars mode";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(first[static_cast<size_t>(i)].AllCarsMode()) << i;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Count(first[static_cast<size_t>(i)], Kind::Explosive), 0) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Count(first[static_cast<size_t>(i)], Kind::MovingBarrier), 0) << i;
  // Level 6 brings the explosive obstacle: a swipe at the start runs into it,
  // and its tutorial shows the safe way.
  EXPECT_EQ(Count(first[6], Kind::Explosive), 1);
  MoveRules rules(first[6]);
  MoveRules::Successors next;
  // Expand returns how many entries of next it filled, and only those may be read. Swipes that
  // move nothing are left out, but explosions are listed, which is what lets the loop find a
  // losing first swipe.
  int n = rules.Expand(rules.Initial(), next);
  bool canLose = false;
  for (int k = 0; k < n; ++k) canLose |= next[static_cast<size_t>(k)].outcome.effect == MoveRules::Effect::Explode;
  EXPECT_TRUE(canLose);
  EXPECT_NE(tutorials->GetTutorial(database->GetLevel(6)), nullptr);
  EXPECT_EQ(Count(first[8], Kind::MovingBarrier), 1) << "level 8 brings the moving barrier";
}

TEST_F(ShippedLevels, LaterZonesAreBiggerLongerAndMoreDangerous) {
  // The double fields end up as averages per level, since each level adds its value divided by
  // kZone; allCars stays a plain count.
  struct Zone {
    double cells = 0, cars = 0, optimal = 0, explosive = 0;
    int allCars = 0;
  };
  std::vector<Zone> zones(kLevels / kZone);
  for (int i = 0; i < kLevels; ++i) {
    Board b = BoardOf(i);
    Zone& z = zones[static_cast<size_t>(i / kZone)];
    // Dividing by a double keeps the fraction: a 6 x 7 lot adds 4.2, where integer division would
    // add 4.
    z.cells += b.columns * b.rows / double(kZone);
    z.cars += static_cast<double>(b.cars.size()) / kZone;
    z.optimal += database->GetLevel(i)->Swipe() / double(kZone);
    z.explosive += Count(b, Board::ObstacleKind::Explosive) / double(kZone);
    z.allCars += b.AllCarsMode() ? 1 : 0;
  }
  // Starts at 1 because zone 0 is the teaching zone, whose use of all-cars mode has its own test.
  for (size_t z = 1; z < zones.size(); ++z) {
    EXPECT_GE(zones[z].allCars, 2) << "zone " << z << " mixes in all-cars levels";
    EXPECT_LE(zones[z].allCars, 5) << "zone " << z << " is mostly goal levels";
  }
  // Only zones 1, 8 and 15 are compared, so the curve has to rise over the long run while
  // neighbouring zones may dip.
  const Zone& early = zones[1];
  const Zone& middle = zones[8];
  const Zone& late = zones.back();
  EXPECT_LT(early.cells, middle.cells);
  EXPECT_LT(middle.cells, late.cells);
  EXPECT_LT(early.cars, middle.cars);
  EXPECT_LT(middle.cars, late.cars);
  EXPECT_LT(early.optimal, middle.optimal);
  EXPECT_LT(middle.optimal, late.optimal);
  EXPECT_LE(early.explosive, late.explosive);
  EXPECT_LT(zones[0].optimal, early.optimal) << "the teaching zone is the easiest";
}

}  // namespace
