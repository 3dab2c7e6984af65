// The swipe counter on "LevelSwipe" and its three stars: the limit shown,
// the star that goes out as each limit is passed (in step with the score),
// counting on from whatever the label says, and an unreadable label.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite.h"
#include "game/core/ui/scene_ui.h"
#include "tests/game/gameplay/input/touch_fixture.h"

namespace touch_test {
namespace {

using namespace engine;

// Checks how the handler's swipe count drives the label and the three stars. Each test lays out a
// level with chosen limits, then calls OnSwipe directly, with no car or drag involved, and reads
// back the label text and star sprites. The label carries the count from one swipe to the next, so
// tests set it to start from a chosen state.
class SwipeCounterTest : public TouchTest {
 protected:
  /// Lays out a level with these limits and a fresh counter with all stars lit.
  void UseLimits(int swipe, int swipe2, int swipe3) {
    // The limits are part of the asset name, so a test that uses several sets loads a separate
    // level for each.
    const std::string name = "test/touch/limits_" + std::to_string(swipe) + "_" + std::to_string(swipe2) + "_" +
                             std::to_string(swipe3);
    WriteAsset(name, R"({"type": "Level", "size": [8, 10], "swipe": )" + std::to_string(swipe) +
                         ", \"swipe2\": " + std::to_string(swipe2) + ", \"swipe3\": " + std::to_string(swipe3) + "}");
    LevelController::InitLevelWithLogo(AssetDatabase::Load<Level>(name));
    SetText("LevelSwipe", "0/" + std::to_string(swipe));
    // Stars put out by an earlier layout in the same test must be lit again here.
    for (const char* star : {"LevelSwipeStar1", "LevelSwipeStar2", "LevelSwipeStar3"}) SetSprite(star, "star_on");
  }

  /// Which stars are still lit, "123" for all.
  static std::string LitStars() {
    std::string lit;
    // Any sprite other than "star_off" counts as lit.
    for (int i = 1; i <= 3; ++i)
      if (Sprite("LevelSwipeStar" + std::to_string(i)) != "star_off") lit += std::to_string(i);
    return lit;
  }

  /// The stars a win after `used` swipes scores.
  static int ScoredStars(int used, int swipe, int swipe2, int swipe3) {
    // Reaching a limit exactly still keeps its star: with 5, 8 and 12, 5 swipes score three and 6
    // score two.
    return (used <= swipe3 ? 1 : 0) + (used <= swipe2 ? 1 : 0) + (used <= swipe ? 1 : 0);
  }
};

TEST_F(SwipeCounterTest, TheLimitMovesOnAndAStarGoesOutAsEachLimitIsPassed) {
  UseLimits(5, 8, 12);
  struct Step {
    int swipes;
    const char* label;
    const char* lit;
  };
  // Star 3 goes out first. Past the last limit the label keeps 12 while the count runs on.
  const Step expected[] = {{1, "1/5", "123"},  {5, "5/5", "123"},   {6, "6/8", "12"},    {8, "8/8", "12"},
                           {9, "9/12", "1"},   {12, "12/12", "1"},  {13, "13/12", ""},   {14, "14/12", ""}};
  int done = 0;
  for (const Step& s : expected) {
    // Swipes add up across the steps: going from 1 to 5 makes four more calls.
    while (done < s.swipes) {
      handler()->OnSwipe();
      ++done;
    }
    EXPECT_EQ(Text("LevelSwipe"), s.label) << "after " << s.swipes << " swipes";
    EXPECT_EQ(LitStars(), s.lit) << "after " << s.swipes << " swipes";
  }
}

TEST_F(SwipeCounterTest, TheLitStarsAlwaysMatchTheScoreAlsoWithEqualLimits) {
  struct Limits {
    int swipe, swipe2, swipe3;
  };
  const Limits cases[] = {{5, 8, 12}, {5, 5, 8}, {4, 7, 7}, {3, 3, 3}, {0, 2, 4}, {1, 2, 3}};
  for (const Limits& l : cases) {
    UseLimits(l.swipe, l.swipe2, l.swipe3);
    // Running two swipes past the last limit also covers a score of no stars.
    for (int used = 1; used <= l.swipe3 + 2; ++used) {
      handler()->OnSwipe();
      EXPECT_EQ(static_cast<int>(LitStars().size()), ScoredStars(used, l.swipe, l.swipe2, l.swipe3))
          << "limits " << l.swipe << "/" << l.swipe2 << "/" << l.swipe3 << " after " << used << " swipes";
    }
  }
}

TEST_F(SwipeCounterTest, EqualLimitsSkipStraightToTheNextLimitAbove) {
  UseLimits(5, 5, 8);
  // The sixth swipe passes both limits of 5 at once, so two stars go out and 8 comes next.
  for (int i = 0; i < 6; ++i) handler()->OnSwipe();
  EXPECT_EQ(Text("LevelSwipe"), "6/8");
  EXPECT_EQ(LitStars(), "1");

  UseLimits(0, 2, 4);
  handler()->OnSwipe();
  EXPECT_EQ(Text("LevelSwipe"), "1/2") << "with no three-star budget the first swipe already costs the star";
  EXPECT_EQ(LitStars(), "12");
}

TEST_F(SwipeCounterTest, CountsOnFromTheLabel) {
  UseLimits(5, 8, 12);
  SetText("LevelSwipe", "7/8");
  handler()->OnSwipe();
  EXPECT_EQ(Text("LevelSwipe"), "8/8");
  SetText("LevelSwipe", "0/5");  // a replay resets the counter
  handler()->OnSwipe();
  EXPECT_EQ(Text("LevelSwipe"), "1/5");
}

TEST_F(SwipeCounterTest, AnUnreadableLabelIsLoggedAndCountedFromZero) {
  UseLimits(5, 8, 12);
  // Even "3" counts as unreadable without its limit, so the next swipe gives 1, not 4.
  for (const char* text : {"", "five/5", "3"}) {
    SetText("LevelSwipe", text);
    // Clearing per text keeps the expected count at one error each.
    log().Clear();
    handler()->OnSwipe();
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "is not a count"), 1) << '"' << text << '"';
    EXPECT_EQ(Text("LevelSwipe"), "1/5") << '"' << text << '"';
  }
}

TEST_F(SwipeCounterTest, WithoutTheEditorReferenceTheCounterIsFoundByName) {
  UseLimits(5, 8, 12);
  // The fixture sets this reference; clearing it forces the lookup.
  handler()->SwipeText = nullptr;
  log().Clear();
  handler()->OnSwipe();
  handler()->OnSwipe();
  EXPECT_EQ(Text("LevelSwipe"), "2/5");
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "SwipeText is not set"), 1) << "said once";
}

}  // namespace
}  // namespace touch_test
