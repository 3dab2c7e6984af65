// Pictures of the game as a player sees it, drawn headless on the offscreen
// driver: the start view at first launch, a level in play with a car on its
// way out, and the win panel counting its coins. Each test checks that the
// frame shows what it should (the lot's grey, the panel's headline area) and
// writes the picture to $CARPARK_PICTURES_DIR when that is set; the README's
// pictures in docs/screenshots/ are made this way and checked by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/level.h"
#include "tests/integration/level_player.h"
#include "tests/support/engine_fixture.h"
#include "tools/levels/solver.h"

using namespace engine;
using Stage = MovableController::FinishSnap::FinishStage;

namespace {

class GamePicturesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelPlayer::ResetSharedState();
    LevelPlayer::InstallModules(engine(), RenderMode::Offscreen);
    RenderSystem* render = engine().GetSystem<RenderSystem>();
    if (!render || !render->hasGraphics()) GTEST_SKIP() << "no OpenGL 3.3 context on the offscreen driver here";
  }

  void TearDown() override {
    LevelController::InitLevelWithLogo(nullptr);
    EngineTest::TearDown();
  }

  /// The last drawn frame; kept as `name`.png when pictures are asked for.
  Image Picture(const std::string& name) {
    Image frame;
    EXPECT_TRUE(ScreenCapture::ReadScreenPixels(frame));
    if (const char* dir = std::getenv("CARPARK_PICTURES_DIR"); dir && *dir && !frame.empty()) {
      std::filesystem::create_directories(dir);
      EXPECT_TRUE(frame.WritePng(std::filesystem::path(dir) / (name + ".png")));
    }
    return frame;
  }

  /// The share of pixels of `frame` inside the rectangle (fractions of the
  /// screen, origin bottom left) for which `test` holds.
  template <class Test>
  static float Share(const Image& frame, float x0, float y0, float x1, float y1, Test test) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(y0 * frame.height()); y < static_cast<int>(y1 * frame.height()); y += 3)
      for (int x = static_cast<int>(x0 * frame.width()); x < static_cast<int>(x1 * frame.width()); x += 3) {
        ++total;
        if (test(frame.GetPixel(x, y))) ++hits;
      }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
  }

  static bool Greyish(const Color& c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo < 0.08f && hi > 0.2f && hi < 0.85f;
  }

  static bool Greenish(const Color& c) { return c.g > 0.45f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }

  /// Where the main camera shows the centre of the lot, as fractions of the screen.
  static Vector2 LotCentreOnScreen() {
    const Level* level = LevelController::CurrentLevel();
    const Vector2Int size = level->Size();
    const Vector3 p = LevelPlayer::ScreenPoint(Vector3(size.x * 0.5f, 0.0f, size.y * 0.5f));
    return {p.x / static_cast<float>(Screen::width()), p.y / static_cast<float>(Screen::height())};
  }

  LevelPlayer player{[this](int frames) { Step(frames); }};
};

TEST_F(GamePicturesTest, StartViewAtFirstLaunch) {
  ASSERT_TRUE(player.Launch(0)) << player.Problem();
  Step(90);
  const Image frame = Picture("game_start");
  ASSERT_FALSE(frame.empty());
  // The first level's lot sits in the middle of the screen, grey under its cars.
  const Vector2 centre = LotCentreOnScreen();
  EXPECT_GT(centre.x, 0.3f);
  EXPECT_LT(centre.x, 0.7f);
  EXPECT_GT(Share(frame, centre.x - 0.15f, centre.y - 0.1f, centre.x + 0.15f, centre.y + 0.1f, Greyish), 0.3f);
}

TEST_F(GamePicturesTest, ALevelInPlayAndItsWinPanel) {
  const int levelId = 23;  // level 24: a goal level of a 6 x 8 lot with blockers
  LevelPlayer::MarkPickGiftsSeen();
  ASSERT_TRUE(player.Launch(levelId)) << player.Problem();
  ASSERT_TRUE(player.WaitForPlay(levelId)) << player.Problem();
  const levels::Solver::Result solved = levels::Solver::Solve(player.Board());
  ASSERT_EQ(solved.outcome, levels::Solver::Outcome::Solved);
  ASSERT_GE(solved.solution.size(), 2u);

  // Every swipe but the last, then catch a car turning onto its road.
  for (size_t n = 0; n + 1 < solved.solution.size(); ++n) ASSERT_TRUE(player.Swipe(solved.solution[n])) << player.Problem();
  const levels::Swipe last = solved.solution.back();
  const Vector2 centre = LotCentreOnScreen();
  {
    Image frame;
    ASSERT_TRUE(ScreenCapture::ReadScreenPixels(frame));
    EXPECT_GT(Share(frame, centre.x - 0.1f, centre.y - 0.05f, centre.x + 0.1f, centre.y + 0.05f, Greyish), 0.1f)
        << "the lot shows between the cars";
  }
  ASSERT_TRUE(player.SwipeCar(last.car, last.sense, 120.0f, false)) << player.Problem();
  ASSERT_TRUE(player.RunUntil(
      [&] {
        const MovableController* car = player.Car(last.car);
        return car && car->IsFinishing() && car->finishSnap.stage == Stage::ROTATING;
      },
      5 * 60));
  player.Run(8);  // well into the turn
  Picture("game_play");
  ASSERT_TRUE(player.RunUntil([] { return GameController::WinStage; }, 10 * 60));

  // The win panel: the count-up is over and the decline text shows after 2.4 s.
  player.Run(3 * 60);
  const Image frame = Picture("game_win");
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(LevelPlayer::PanelOpen("PanelWin"));
  EXPECT_FALSE(LevelPlayer::WinCoinsText().empty());
  // The panel's green offer button shows over the middle of the lot.
  EXPECT_GT(Share(frame, 0.3f, 0.3f, 0.7f, 0.6f, Greenish), 0.02f);
}

}  // namespace
