// Shipped levels played end to end through the game scene, headless, by
// scripted pointer drags in screen pixels: the solver's shortest solution
// wins with the swipe counter and its stars following the level's limits,
// every car that must leave drives out along the roads, the win panel counts
// its coins and the result is saved; a swipe into an explosive obstacle loses,
// and the level is laid out afresh and can then be won.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/core.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "tests/integration/level_player.h"
#include "tests/support/engine_fixture.h"
#include "tools/levels/move_rules.h"
#include "tools/levels/solver.h"

using namespace engine;
using Stage = MovableController::FinishSnap::FinishStage;

namespace {

class PlayLevelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelPlayer::ResetSharedState();
    LevelPlayer::InstallModules(engine());
  }

  void TearDown() override {
    LevelController::InitLevelWithLogo(nullptr);
    EngineTest::TearDown();
  }

  LevelPlayer player{[this](int frames) { Step(frames); }};

  /// Starts the game on `levelId` and waits until it can be played.
  void StartOn(int levelId) {
    ASSERT_TRUE(player.Launch(levelId)) << player.Problem();
    ASSERT_TRUE(player.WaitForPlay(levelId)) << player.Problem();
  }

  /// The solver's shortest solution of the level in play.
  levels::Solver::Result Solve() {
    levels::Solver::Result r = levels::Solver::Solve(player.Board());
    EXPECT_EQ(r.outcome, levels::Solver::Outcome::Solved) << levels::ToString(r.outcome) << " " << r.problem;
    return r;
  }

  /// Plays `solution` swipe by swipe; the level must not be won or lost
  /// before the last one and must be won after it. `onSwipe(n)` runs after
  /// swipe n (0-based) has settled.
  void PlayToWin(const std::vector<levels::Swipe>& solution,
                 const std::function<void(int)>& onSwipe = [](int) {}) {
    for (size_t n = 0; n < solution.size(); ++n) {
      SCOPED_TRACE("swipe " + std::to_string(n + 1) + " of " + std::to_string(solution.size()) + ": car " +
                   std::to_string(solution[n].car) + " " +
                   levels::Swipe::DirectionName(solution[n].Direction(player.Board())));
      ASSERT_TRUE(player.Swipe(solution[n])) << player.Problem();
      onSwipe(static_cast<int>(n));
      ASSERT_FALSE(GameController::LoseStage);
      if (n + 1 < solution.size()) {
        ASSERT_FALSE(GameController::WinStage) << "won before the last swipe";
      }
    }
    ASSERT_TRUE(player.RunUntil([] { return GameController::WinStage; }, 10 * 60)) << "not won after the last swipe";
  }

  int Errors() { return log().CountContaining(LogLevel::Error, ""); }
};

/// What the counter reads after `used` swipes, as the swipe handler writes it.
std::string Counter(const Level& level, int used) {
  int limit = level.Swipe();
  if (used > level.Swipe()) limit = used - 1 < level.Swipe2() ? level.Swipe2() : level.Swipe3();
  return std::to_string(used) + "/" + std::to_string(limit);
}

/// Stars a level won with `used` swipes earns.
int StarsFor(const Level& level, int used) {
  if (used <= level.Swipe()) return 3;
  if (used <= level.Swipe2()) return 2;
  return used <= level.Swipe3() ? 1 : 0;
}

/// Coins of a first win with `stars` stars.
int FirstWinCoins(int stars) {
  constexpr int kCoins[] = {1, 20, 35, 45};
  return kCoins[stars];
}

/// The counter's stars after `used` swipes: the third goes out past the
/// first limit, the second past the second, the first past the third.
void ExpectCounterStars(const Level& level, int used) {
  const int lit = StarsFor(level, used);
  for (int k = 1; k <= 3; ++k) {
    // Star k stands for a k-star result and is out once that can no longer be earned.
    const LevelPlayer::Star want = k <= lit ? LevelPlayer::Star::On : LevelPlayer::Star::Off;
    EXPECT_EQ(LevelPlayer::SwipeStar(k), want) << "star " << k << " after " << used << " swipes";
  }
}

/// The shortest list of swipes whose last one drives a car into an explosive
/// obstacle (breadth first over the states the other swipes reach); empty
/// when there is none.
std::vector<levels::Swipe> PathToExplosion(const levels::Board& board) {
  using State = levels::MoveRules::State;
  const levels::MoveRules rules(board);
  struct Step {
    State from;
    levels::Swipe swipe;
  };
  std::unordered_map<State, Step> reached;
  std::deque<State> open{rules.Initial()};
  reached.emplace(rules.Initial(), Step{rules.Initial(), {}});
  levels::MoveRules::Successors moves;
  while (!open.empty() && reached.size() < 200000) {
    const State at = open.front();
    open.pop_front();
    const int count = rules.Expand(at, moves);
    for (int i = 0; i < count; ++i) {
      if (moves[i].outcome.effect == levels::MoveRules::Effect::Explode) {
        std::vector<levels::Swipe> path{moves[i].swipe};
        for (State s = at; s != rules.Initial(); s = reached.at(s).from) path.insert(path.begin(), reached.at(s).swipe);
        return path;
      }
      if (rules.IsWon(moves[i].outcome.next)) continue;
      if (reached.emplace(moves[i].outcome.next, Step{at, moves[i].swipe}).second) open.push_back(moves[i].outcome.next);
    }
  }
  return {};
}

int NumberBefore(const std::string& text, char separator) {
  const size_t at = text.find(separator);
  return at == std::string::npos ? -1 : std::atoi(text.substr(0, at).c_str());
}

TEST_F(PlayLevelTest, WinsALevelBySwipesCountsTheCoinsAndSavesTheResult) {
  // An all-cars level: every one of its cars has to drive out.
  constexpr int kLevelId = 5;
  StartOn(kLevelId);
  const Level& level = *player.CurrentLevel();
  ASSERT_GE(player.CarCount(), 3);
  EXPECT_EQ(LevelPlayer::SwipeCounter(), "0/" + std::to_string(level.Swipe()));
  ExpectCounterStars(level, 0);
  const int coinsBefore = LevelPlayer::Coins();

  const levels::Solver::Result solved = Solve();
  ASSERT_FALSE(solved.solution.empty());
  PlayToWin(solved.solution, [&](int n) {
    EXPECT_EQ(LevelPlayer::SwipeCounter(), Counter(level, n + 1));
    ExpectCounterStars(level, n + 1);
  });
  if (HasFatalFailure()) return;

  for (int record = 0; record < player.CarCount(); ++record) {
    if (!player.MustLeave(record)) continue;
    SCOPED_TRACE("car " + std::to_string(record));
    EXPECT_TRUE(player.HasLeft(record));
    EXPECT_TRUE(player.StagesSeen(record)[static_cast<int>(Stage::ROTATING)]);
    EXPECT_TRUE(player.StagesSeen(record)[static_cast<int>(Stage::FINISHING)]);
  }

  // The win panel pops in and its counter counts up, one coin at a time, to the reward.
  const int used = static_cast<int>(solved.solution.size());
  const int stars = StarsFor(level, used);
  const int reward = FirstWinCoins(stars);
  ASSERT_TRUE(player.RunUntil([] { return LevelPlayer::PanelOpen("PanelWin"); }, 3 * 60)) << "no win panel";
  std::vector<int> counted;
  ASSERT_TRUE(player.RunUntil(
      [&] {
        const std::string text = LevelPlayer::WinCoinsText();
        if (text.size() > 1 && text[0] == '+') {
          const int n = std::atoi(text.c_str() + 1);
          if (counted.empty() || counted.back() != n) counted.push_back(n);
        }
        return !counted.empty() && counted.back() == reward;
      },
      5 * 60))
      << "the coin counter reads \"" << LevelPlayer::WinCoinsText() << "\", not +" << reward;
  EXPECT_GT(counted.size(), 1u) << "the coins were not counted up";
  for (size_t i = 1; i < counted.size(); ++i) EXPECT_GT(counted[i], counted[i - 1]);
  EXPECT_EQ(LevelPlayer::Coins(), coinsBefore) << "coins credited before the win screen was left";
  EXPECT_EQ(LevelPlayer::SavedStars(kLevelId + 1), stars);

  // The decline text shows a moment later; a tap on it credits the coins and lays the next level out.
  ASSERT_TRUE(player.RunUntil([] { return GameObject::Find("NoThanksText") != nullptr; }, 4 * 60));
  ASSERT_TRUE(player.TapWinDecline()) << player.Problem();
  EXPECT_EQ(LevelPlayer::Coins(), coinsBefore + reward);
  ASSERT_TRUE(player.WaitForPlay(kLevelId + 1)) << player.Problem();
  EXPECT_FALSE(LevelPlayer::PanelOpen("PanelWin"));
  EXPECT_EQ(LevelPlayer::SwipeCounter(), "0/" + std::to_string(player.CurrentLevel()->Swipe()));
  ExpectCounterStars(*player.CurrentLevel(), 0);
  EXPECT_EQ(Errors(), 0);

  // What a restart of the app finds on disk.
  Restart();
  LevelPlayer::ResetSharedState();
  EXPECT_EQ(LevelPlayer::SavedCoins(), coinsBefore + reward);
  EXPECT_EQ(GameController::CoinsCount(), coinsBefore + reward);
  EXPECT_EQ(LevelPlayer::SavedStars(kLevelId + 1), stars);
  EXPECT_EQ(GameController::CurrentLevelId(), kLevelId + 1);
}

TEST_F(PlayLevelTest, LosesOnAnExplosiveObstacleThenReplaysAndWins) {
  constexpr int kLevelId = 11;
  StartOn(kLevelId);
  const Level& level = *player.CurrentLevel();
  std::vector<Vector3> laidOut;
  for (int record = 0; record < player.CarCount(); ++record) laidOut.push_back(player.Car(record)->Position());

  // The fewest swipes that end with a car driven into an explosive obstacle.
  const std::vector<levels::Swipe> toBlast = PathToExplosion(player.Board());
  ASSERT_FALSE(toBlast.empty()) << "level " << kLevelId << " has no way into an explosive obstacle";
  for (size_t n = 0; n < toBlast.size(); ++n) {
    ASSERT_FALSE(GameController::LoseStage) << "lost before the swipe into the obstacle";
    ASSERT_TRUE(player.Swipe(toBlast[n])) << player.Problem();
  }
  ASSERT_TRUE(player.RunUntil([] { return GameController::LoseStage && LevelPlayer::PanelOpen("PanelLose"); }, 4 * 60))
      << "no lose panel";
  EXPECT_FALSE(GameController::WinStage);
  EXPECT_EQ(LevelPlayer::SwipeCounter(), Counter(level, static_cast<int>(toBlast.size())));

  // The decline text shows after a moment; a tap on it plays the level again from the start.
  ASSERT_TRUE(player.RunUntil([] { return GameObject::Find("NoThanksTextLose") != nullptr; }, 4 * 60));
  ASSERT_TRUE(player.TapLoseDecline()) << player.Problem();
  ASSERT_TRUE(player.WaitForPlay(kLevelId)) << player.Problem();
  EXPECT_FALSE(GameController::LoseStage);
  EXPECT_FALSE(LevelPlayer::PanelOpen("PanelLose"));
  EXPECT_EQ(LevelPlayer::SwipeCounter(), "0/" + std::to_string(level.Swipe()));
  for (int record = 0; record < player.CarCount(); ++record) {
    ASSERT_NE(player.Car(record), nullptr);
    EXPECT_LT(Vector3::Distance(player.Car(record)->Position(), laidOut[record]), 1e-3f) << "car " << record;
  }

  const levels::Solver::Result solved = Solve();
  PlayToWin(solved.solution, [&](int n) { EXPECT_EQ(LevelPlayer::SwipeCounter(), Counter(level, n + 1)); });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(player.RunUntil([] { return LevelPlayer::PanelOpen("PanelWin"); }, 3 * 60)) << "no win panel";
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PlayLevelTest, SwipesPastTheLimitsPutTheStarsOutAndPayForOneStar) {
  constexpr int kLevelId = 12;
  StartOn(kLevelId);
  const Level& level = *player.CurrentLevel();
  const levels::Solver::Result solved = Solve();

  // A car that can be driven one way and straight back gives two swipes that
  // change nothing; enough of them push the score past two of the limits.
  const levels::MoveRules rules(player.Board());
  levels::MoveRules::Successors moves;
  const int count = rules.Expand(rules.Initial(), moves);
  std::vector<levels::Swipe> toAndFro;
  for (int i = 0; i < count && toAndFro.empty(); ++i) {
    if (moves[i].outcome.effect != levels::MoveRules::Effect::Shift) continue;
    const levels::Swipe back{moves[i].swipe.car, static_cast<int8_t>(-moves[i].swipe.sense)};
    if (rules.Apply(moves[i].outcome.next, back).next == rules.Initial()) toAndFro = {moves[i].swipe, back};
  }
  ASSERT_FALSE(toAndFro.empty()) << "no car on level " << kLevelId << " can go and come back";
  std::vector<levels::Swipe> swipes;
  while (static_cast<int>(swipes.size() + solved.solution.size()) <= level.Swipe2())
    swipes.insert(swipes.end(), toAndFro.begin(), toAndFro.end());
  swipes.insert(swipes.end(), solved.solution.begin(), solved.solution.end());
  const int used = static_cast<int>(swipes.size());
  ASSERT_GT(used, level.Swipe2());
  ASSERT_LE(used, level.Swipe3()) << "the level's limits leave no room for a one-star win here";

  PlayToWin(swipes, [&](int n) {
    EXPECT_EQ(LevelPlayer::SwipeCounter(), Counter(level, n + 1));
    ExpectCounterStars(level, n + 1);
  });
  if (HasFatalFailure()) return;
  ASSERT_TRUE(player.RunUntil([] { return LevelPlayer::WinCoinsText() == "+" + std::to_string(FirstWinCoins(1)); },
                              5 * 60))
      << LevelPlayer::WinCoinsText();
  EXPECT_EQ(LevelPlayer::SavedStars(kLevelId + 1), 1);
}

// Levels the game is played through by the solver's solution: a spread of
// zones, sizes and both goal modes (a goal car, or every car).
class ShippedLevelTest : public PlayLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelTest, WinsWithExactlyTheOptimalNumberOfSwipes) {
  const int levelId = GetParam();
  LevelPlayer::MarkPickGiftsSeen();
  StartOn(levelId);
  const levels::Solver::Result solved = Solve();
  ASSERT_EQ(static_cast<int>(solved.solution.size()), solved.optimal);
  // After every swipe the cars stand where the solver's rules put them.
  const levels::MoveRules rules(player.Board());
  levels::MoveRules::State state = rules.Initial();
  PlayToWin(solved.solution, [&](int n) {
    state = rules.Apply(state, solved.solution[n]).next;
    EXPECT_EQ(player.DifferencesFrom(rules.Codec(), state), "");
  });
  if (HasFatalFailure()) return;
  EXPECT_EQ(NumberBefore(LevelPlayer::SwipeCounter(), '/'), solved.optimal);
  for (int record = 0; record < player.CarCount(); ++record) {
    if (player.MustLeave(record)) {
      EXPECT_TRUE(player.HasLeft(record)) << "car " << record;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Values(1, 12, 24, 33, 45, 57, 64, 78, 88, 93, 104, 115, 127, 138, 147, 158));

}  // namespace
