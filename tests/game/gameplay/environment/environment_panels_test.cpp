// The start, win and lose panels: sizes per level, the coin count-up, the
// tripled-reward offer and the single way out of a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/ui/ui.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "game/monetisation/ads/ads_manager.h"
#include "game/monetisation/analytics/analytics.h"
#include "tests/game/gameplay/environment/environment_fixture.h"

namespace environment_test {
namespace {

using namespace engine;

// The null check leaves only this helper, so the calling test goes on to its next check, with the
// failure labelled by `what`. Positions get a wider tolerance than sizes, 0.01 against 0.001.
void ExpectRect(ui::RectTransform* rect, Vector2 size, Vector2 at, const char* what) {
  ASSERT_NE(rect, nullptr) << what;
  EXPECT_NEAR(rect->sizeDelta().x, size.x, 1e-3f) << what;
  EXPECT_NEAR(rect->sizeDelta().y, size.y, 1e-3f) << what;
  EXPECT_NEAR(rect->anchoredPosition().x, at.x, 1e-2f) << what;
  EXPECT_NEAR(rect->anchoredPosition().y, at.y, 1e-2f) << what;
}

// Reads the label the player sees. The count-up also keeps its own number in collectedAmount, so a
// test that needs both must check both.
std::string Counter(const EnvironmentWinPanel* win) { return win->coinsText.Get()->text(); }

// Lengths are multiples of a, a tenth of the canvas's shorter side. With 400 by 900, a is 40, so
// the headline is 10a by 2a with a font of 1.25a, the offer 5a by 2a and the coin 1.2a square.
TEST_F(EnvironmentTest, PanelsAreSizedFromTheShorterSide) {
  Win(12, 4, 9);  // a = 40
  // The canvas's own position is passed as the expected one, so only its size is really compared
  // here.
  ExpectRect(win->winCanvasRect.Get(), {400, 900}, win->winCanvasRect.Get()->anchoredPosition(), "win canvas");
  ExpectRect(RectOf(win->perfectText.Get()), {400, 80}, {0, 20}, "win headline");
  EXPECT_EQ(win->perfectText.Get()->fontSize(), 50);
  ExpectRect(RectOf(win->noThanksText.Get()), {400, 40}, {0, 19.44f}, "win decline");
  EXPECT_EQ(win->noThanksText.Get()->fontSize(), 28);
  ExpectRect(RectOf(win->getX3Button.Get()), {200, 80}, {0, 130}, "offer");
  // The collider has to cover the drawn button: it has the same 200 by 80, and its centre sits
  // half that height, 40, above the button's origin.
  EXPECT_EQ(win->buttonCollider.Get()->size, Vector3(200, 80, 0));
  EXPECT_EQ(win->buttonCollider.Get()->center, Vector3(0, 40, 0));
  ExpectRect(RectOf(win->coinImage.Get()), {48, 48}, {-40, -180}, "coin");
  ExpectRect(win->starPanel.Get(), {48, 48}, {0, -140}, "stars");

  // Same 400 by 900 canvas, so a is 40 again. The headline keeps its size, while the decline text
  // is slightly taller here than on the win panel, 44 against 40, with a font of 31 against 28.
  env->ShowLosePanel(MakeLevel(4, 9));
  ExpectRect(RectOf(lose->perfectText.Get()), {400, 80}, {0, -40}, "lose headline");
  EXPECT_EQ(lose->perfectText.Get()->fontSize(), 50);
  ExpectRect(RectOf(lose->noThanksText.Get()), {400, 44}, {0, 21.528f}, "lose decline");
  EXPECT_EQ(lose->noThanksText.Get()->fontSize(), 31);

  // In this wide level the height is the shorter side. The text therefore still measures 400 by 80
  // with font 50, although the canvas is 600 wide.
  env->Init(MakeLevel(6, 4), true);
  EXPECT_EQ(RectOf(start->tapToPlayText.Get())->sizeDelta(), Vector2(400, 80));
  EXPECT_EQ(start->tapToPlayText.Get()->fontSize(), 50);
  EXPECT_EQ(start->startCanvasRect.Get()->sizeDelta(), Vector2(600, 400));
  EXPECT_FLOAT_EQ(start->startCanvasGroup.Get()->alpha(), 1.0f);
}

// The pitch is 0.75 plus half the counted share. Coin 1 of 45 gives 0.75 + 0.5 / 45 = 0.7611, and
// the last coin gives 1.25. With whole-number division 5 of 10 would fall to 0.75 instead of 1.
TEST_F(EnvironmentTest, CoinPitchRisesToOneAndAQuarter) {
  EXPECT_NEAR(EnvironmentController::CoinPitch(1, 45), 0.7611f, 1e-4f);
  EXPECT_FLOAT_EQ(EnvironmentController::CoinPitch(45, 45), 1.25f);
  EXPECT_FLOAT_EQ(EnvironmentController::CoinPitch(5, 10), 1.0f) << "not integer division";
  EXPECT_FLOAT_EQ(EnvironmentController::CoinPitch(1, 1), 1.25f);
}

// With one coin the first count is also the last, so the offer must appear within a single frame.
// Input is already off when the win is shown.
TEST_F(EnvironmentTest, OneCoinWinShowsTheOfferAtTheFirstCount) {
  Win(1);
  EXPECT_FALSE(UITouchHandler::Enabled);
  Step();
  EXPECT_EQ(Counter(win), "+1");
  EXPECT_TRUE(IsActive(win->getX3Button.Get()));
  EXPECT_TRUE(IsActive(win->getX3ButtonText.Get()));
}

// Count n falls at (n - 1) * 0.02 s, so coin 45 comes at 0.88 s. The offer appears with it, and
// the decline text follows 1.5 s later, at 2.38 s. The checks at 2.35 s and 2.41 s bracket that
// moment.
TEST_F(EnvironmentTest, FortyFiveCoinsCountEveryFiftiethOfASecond) {
  Win(45);
  Advance(0.5f);
  EXPECT_EQ(Counter(win), "+26") << "counts at 0, 0.02, ..., 0.5 s";
  EXPECT_FALSE(IsActive(win->getX3Button.Get()));
  Advance(0.4f);  // 0.9 s: the last count was at 0.88 s
  EXPECT_EQ(Counter(win), "+45");
  EXPECT_EQ(env->collectedAmount, 45);
  EXPECT_TRUE(IsActive(win->getX3Button.Get())) << "the offer at the last count";
  EXPECT_FALSE(UITouchHandler::Enabled) << "input waits for the offer's fade";
  Advance(0.5f);  // 1.4 s
  EXPECT_TRUE(UITouchHandler::Enabled);
  EXPECT_FALSE(IsActive(win->noThanksText.Get()));
  Advance(0.95f);  // 2.35 s
  EXPECT_FALSE(IsActive(win->noThanksText.Get()));
  Advance(0.06f);  // 2.41 s
  EXPECT_TRUE(IsActive(win->noThanksText.Get())) << "the decline text from 2.38 s";
  EXPECT_TRUE(Find("NoThanksText") != nullptr) << "found by name, so a tap can leave";
  EXPECT_EQ(GameController::CoinsCount(), 0) << "nothing is credited before the screen is left";
}

TEST_F(EnvironmentTest, TripledRewardCountsToThreeTimesAndCreditsOnce) {
  const int level = GameController::CurrentLevelId();
  Win(45);
  // By 1.5 s the first count is over and the offer is on screen with input back, but the decline
  // text is not due yet.
  Advance(1.5f);
  AdsManager::SetRewardedAnswer(AdsManager::RewardedAnswer::Reward);
  // A value other than zero, so that the reset to 0 after the reward can be seen.
  GameController::TurnsAfterRewardVideo = 4;
  env->GetX3Click();
  env->GetX3Click();  // pressed again: nothing
  EXPECT_EQ(AdsManager::RewardedRequests(), 1);
  EXPECT_FALSE(IsActive(win->getX3Button.Get()));
  EXPECT_EQ(GameController::TurnsAfterRewardVideo, 0);
  EXPECT_EQ(env->winAmountOfCoins, 135);
  Step();
  EXPECT_EQ(Counter(win), "+1") << "the count starts again from one";
  // 45 coins tripled are 135, and the 135th count comes 134 * 0.02 = 2.68 s after the first. The
  // coins are credited with that last count, not when the video is answered.
  Advance(2.68f);  // the 135th count at 2.68 s after the answer
  EXPECT_EQ(Counter(win), "+135");
  EXPECT_EQ(GameController::CoinsCount(), 135);
  EXPECT_EQ(GameController::CurrentLevelId(), level) << "the next level waits a second";
  Advance(1.05f);
  EXPECT_EQ(GameController::CurrentLevelId(), level + 1);
  // NextLevel logs this text on its way to the interstitial and NextLevelNoAds does not, so its
  // absence shows which way out was taken.
  EXPECT_EQ(log().CountContaining(LogLevel::Info, "GameController.CurrentLevelId"), 0) << "no interstitial";
  // The exit is already used up, so this tap may add neither coins nor a second level.
  PressNext();  // a late tap on the way out
  Advance(2.0f);
  EXPECT_EQ(GameController::CoinsCount(), 135);
  EXPECT_EQ(GameController::CurrentLevelId(), level + 1);
  EXPECT_TRUE(log().Has("FFss "));
  EXPECT_TRUE(log().Has("rew ret True"));
  EXPECT_TRUE(log().Has("FF True"));
}

// Without a reward there is no second count: the 45 coins are credited at once and the level
// changes about a second later, between the checks at 0.95 s and 1.05 s.
TEST_F(EnvironmentTest, TripledOfferWithoutRewardStillCreditsTheCountedCoins) {
  const int level = GameController::CurrentLevelId();
  Win(45);
  Advance(1.5f);
  env->GetX3Click();  // the stand-in answers at once, without reward
  EXPECT_TRUE(log().Has("rew ret False"));
  EXPECT_TRUE(log().Has("FF else False"));
  EXPECT_EQ(GameController::CoinsCount(), 45);
  Advance(0.95f);
  EXPECT_EQ(GameController::CurrentLevelId(), level);
  Advance(0.1f);
  EXPECT_EQ(GameController::CurrentLevelId(), level + 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Info, "GameController.CurrentLevelId"), 0) << "no interstitial";
  std::vector<std::string> events = EventNames();
  EXPECT_NE(std::find(events.begin(), events.end(), "get_click"), events.end());
}

TEST_F(EnvironmentTest, WinScreenIsLeftOnce) {
  // Wins follow each other here with no level in between: the map's stand-in
  // would start the next level (and turn input off) between them.
  Find("LevelsCanvas")->SetActive(false);
  const int level = GameController::CurrentLevelId();
  struct Case {
    const char* what;
    float before;     // seconds into the win before the first exit
    bool videoFirst;  // the offer pressed and its answer held until after the exit
  };
  // The three times fall into different phases of a 45-coin win: 0.3 s is inside the count, 2.5 s
  // is after the decline text, and 1.5 s lies between the offer and the decline text.
  const Case cases[] = {{"next button twice during the count", 0.3f, false},
                        {"next button twice after the decline text", 2.5f, false},
                        {"a late video answer after leaving", 1.5f, true}};
  // Both totals run on through the loop, each win adding 45 coins and one level. A double exit in
  // one case would therefore also shift the expectations of the cases after it.
  int expectedLevel = level;
  int expectedCoins = 0;
  for (const Case& c : cases) {
    GameController::WinStage = false;
    Step();  // the touch handler sees a level in play: the next win's exit is free
    Win(45);
    Advance(c.before);
    if (c.videoFirst) {
      AdsManager::SetRewardedAnswer(AdsManager::RewardedAnswer::Hold);
      env->GetX3Click();
    }
    // In the first case only about 16 of the 45 coins have been counted by now. Leaving early must
    // still credit the full amount, and the second press must credit nothing.
    PressNext();
    PressNext();
    if (c.videoFirst) {
      // The true result shows that a request was really waiting. Its reward arrives after the
      // exit, so the win must stay at 45 coins and not grow to 135.
      EXPECT_TRUE(AdsManager::AnswerHeldRewardedVideo(true));
    }
    // Long enough for the rest of the count, the offer and the decline text to come due, so a step
    // left running after the exit would show up below.
    Advance(3.0f);
    expectedCoins += 45;
    expectedLevel += 1;
    EXPECT_EQ(GameController::CoinsCount(), expectedCoins) << c.what;
    EXPECT_EQ(GameController::CurrentLevelId(), expectedLevel) << c.what;
    EXPECT_FALSE(IsActive(win->getX3Button.Get())) << c.what << ": no offer after leaving";
    EXPECT_FALSE(win->winCanvas.Get()->gameObject()->activeSelf()) << c.what << ": hidden";
  }
}

TEST_F(EnvironmentTest, ShowingAPanelAgainReactivatesItsCanvas) {
  Win(3);
  win->HideWinCanvas();
  // The canvas is switched off only after its fade, so the test has to wait before showing the
  // panel again.
  Advance(0.6f);
  ASSERT_FALSE(win->winCanvas.Get()->gameObject()->activeSelf());
  Win(3);
  EXPECT_TRUE(win->winCanvas.Get()->gameObject()->activeSelf());
  Advance(0.6f);
  // Reactivating the object is not enough: the earlier fade-out left the group transparent, so its
  // alpha has to come back as well.
  EXPECT_FLOAT_EQ(win->winCanvasGroup.Get()->alpha(), 1.0f);

  env->ShowLosePanel(MakeLevel(5, 5));
  env->CloseLosePanel(nullptr);
  Advance(0.6f);
  ASSERT_FALSE(lose->loseCanvas.Get()->gameObject()->activeSelf());
  // Input is turned off by hand after closing. If the closed panel's delayed switch-on were still
  // pending, it would turn input on again within the next 1.5 s.
  UITouchHandler::Enabled = false;
  Advance(1.5f);
  EXPECT_FALSE(UITouchHandler::Enabled) << "a closed loss switches no input on later";
  env->ShowLosePanel(MakeLevel(5, 5));
  EXPECT_TRUE(lose->loseCanvas.Get()->gameObject()->activeSelf());
  Advance(1.55f);
  EXPECT_TRUE(IsActive(lose->noThanksText.Get()));
  EXPECT_TRUE(UITouchHandler::Enabled);
}

TEST_F(EnvironmentTest, StartPanelPopsThenPulses) {
  env->Init(MakeLevel(6, 4), true);
  // Off beforehand, so that the later true value can only come from the panel itself.
  UITouchHandler::Enabled = false;
  env->ShowStartPanel();
  ui::Text* tap = start->tapToPlayText.Get();
  EXPECT_TRUE(start->startCanvas.Get()->gameObject()->activeSelf());
  Advance(0.51f);
  EXPECT_TRUE(UITouchHandler::Enabled) << "after the title's fade";
  Advance(2.0f);  // 2.51 s: popped in, shrinking
  EXPECT_NEAR(tap->transform().localScale().x, 1.0f, 0.02f);
  // The pulse runs between 1.1 and 0.9, and one way takes 1.5 s, from 4.75 s to 6.25 s. The first
  // check catches the text in motion through 1.0 and so allows a wider error.
  Advance(2.24f);  // 4.75 s: grown once
  EXPECT_NEAR(tap->transform().localScale().x, 1.1f, 0.01f);
  Advance(1.5f);  // 6.25 s: shrunk again
  EXPECT_NEAR(tap->transform().localScale().x, 0.9f, 0.01f);
}

// Buttons 1 and 3 fill each other's slots, and button 2 fills its own. A granted bonus has to
// reach the counter in memory, the stored value and the label together.
TEST_F(EnvironmentTest, BonusPopupVideosFillTheCrossedSlots) {
  AdsManager::SetRewardedAnswer(AdsManager::RewardedAnswer::Reward);
  UITouchHandler::bonus1_n = 2;
  env->GetBonus3Click();
  EXPECT_EQ(UITouchHandler::bonus1_n, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Bonus1", 0), 3);
  EXPECT_EQ(Text("Bonus1Text"), "3");
  env->GetBonus1Click();
  EXPECT_EQ(UITouchHandler::bonus3_n, 1) << "button 1 fills slot 3";
  EXPECT_EQ(PlayerPrefs::GetInt("Bonus3", 0), 1);
  AdsManager::SetRewardedAnswer(AdsManager::RewardedAnswer::NoReward);
  env->GetBonus2Click();
  EXPECT_EQ(UITouchHandler::bonus2_n, 0) << "no reward, no bonus";
  // The \_fin event comes first because the reward is answered inside the click, before the
  // click's own event is sent. Button 2 got no reward, so it has no \_fin event.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"get_bonus3click_fin", "get_bonus3click", "get_bonus1click_fin",
                                                    "get_bonus1click", "get_bonus2click"}));
}

}  // namespace
}  // namespace environment_test
