// The game controller: start-up, the level sequence with its gates, the stage
// machine, coins, the map scroll, the ads hooks and their log lines.
#include <gtest/gtest.h>

#include "engine/animator/animator.h"
#include "engine/core/field_codec.h"
#include "engine/ui/ui.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/ui/scene_ui.h"
#include "game/frontend/map/level_selection.h"
#include "game/frontend/store/character_skin_product.h"
#include "game/frontend/store/environment_skin_product.h"
#include "game/frontend/store/store_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "game/monetisation/ads/ads_manager.h"
#include "game/monetisation/analytics/analytics.h"
#include "tests/game/gameplay/gameplay_fixture.h"

using namespace engine;
using gameplay_test::GameplayTest;

namespace {

using Strings = std::vector<std::string>;

// Tests drive the static game controller through these helpers and then look at labels, sprites,
// animators, stored values and log lines. Frames pass only when a test steps them, so delays are
// written as frame counts at 60 per second.
class GameControllerTest : public GameplayTest {
 protected:
  /// Plays the start-up, then lets the level come into play.
  void StartInPlay(LevelDatabase* db = nullptr) {
    // A failed assertion in here ends only this helper. The test that called it still runs on, so
    // the first failure reported is the one to read.
    StartGame(db);
    ASSERT_TRUE(UITouchHandler::Enabled);
  }
  /// A map pick with input on, then the 1 s until input is back.
  void Pick(int levelId) {
    // SetLevel does nothing while input is off, so a pick made during a transition would be lost
    // without this line.
    UITouchHandler::Enabled = true;
    GameController::SetLevel(levelId);
    // 70 frames are about 1.17 s, a little past the second after which input and a level's
    // tutorial come on.
    Step(70);
  }
  /// The state the animator of `name` plays now.
  static bool IsPlaying(const std::string& name, const char* state) {
    // A missing animator counts as not playing, so the test fails on its expectation instead of
    // dereferencing null.
    engine::Animator* animator = Animator(name);
    return animator && animator->GetCurrentAnimatorStateInfo().IsName(state);
  }
};

// --- Start-up ----------------------------------------------------------------------

TEST_F(GameControllerTest, CreationHidesTheFourPanelsAndAsksForSixtyFramesPerSecond) {
  // Only the scene is built, without the start-up, so the zero scales and the frame rate must come
  // from the controller's creation.
  BuildScene();
  for (const char* panel : {"SafeAreaPanelGame", "SettingsPanelGame", "SafeAreaPanelDown", "CarslCanvasBackground"})
    EXPECT_EQ(ScaleOf(panel), 0.0f) << panel;
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(GameController::instance.Get(), game) << "set at creation for the others' first frames";
}

// The start-up brings back two of the panels hidden at creation, while the bottom one stays hidden
// until a pick or a restart. Labels show the level id plus one, and the swipe label reads
// used/limit.
TEST_F(GameControllerTest, FirstLaunchLaysOutLevelZeroBehindTheStartScreen) {
  StartGame();
  EXPECT_TRUE(log().Has("ActualLevelId 0"));
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(0));
  EXPECT_EQ(Text("LevelText"), "1");
  EXPECT_EQ(Text("LevelSwipe"), "0/1");
  EXPECT_EQ(ScaleOf("SafeAreaPanelGame"), 1.0f);
  EXPECT_EQ(ScaleOf("SettingsPanelGame"), 1.0f);
  EXPECT_EQ(ScaleOf("SafeAreaPanelDown"), 0.0f);
  EXPECT_FALSE(TutorialController::TutorialCanvas()->enabled());
  EXPECT_TRUE(UITouchHandler::Enabled) << "the first-tap load turns input back on";
  EXPECT_EQ(GameController::TurnsAfterRewardVideo, 5);
  EXPECT_FALSE(GameController::StartStage || GameController::WinStage || GameController::LoseStage);
  EXPECT_EQ(Application::vSyncCount(), 1);
}

TEST_F(GameControllerTest, StartUpBranchFollowsTheLevelLaidOutNotTheLevelCounter) {
  // The two ids have separate jobs: the actual id chooses the level that is laid out, the current
  // id counts progress and feeds the label. They drift apart once the counter passes the last
  // level.
  GameSettingsPrefs::Set("actual_level_id", 0);
  GameSettingsPrefs::Set("current_level_id", 170);
  StartGame();
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(0));
  EXPECT_EQ(Text("LevelText"), "171");
  EXPECT_FALSE(TutorialController::TutorialCanvas()->enabled()) << "the first-level branch turns the canvas off";
}

TEST_F(GameControllerTest, ReturningPlayerGetsTheSavedLevelLaidOut) {
  GameSettingsPrefs::Set("actual_level_id", 2);
  GameSettingsPrefs::Set("current_level_id", 2);
  TutorialController::Active = false;
  StartGame();
  EXPECT_TRUE(log().Has("ActualLevelId 2"));
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(2));
  EXPECT_EQ(Text("LevelText"), "3");
  EXPECT_EQ(Text("LevelSwipe"), "0/3");
  EXPECT_TRUE(TutorialController::TutorialCanvas()->enabled()) << "this branch leaves the tutorial canvas alone";
}

// Only the actual id is repaired, and 0 is written back to it. The player's progress count stays
// at 957 although no such level exists.
TEST_F(GameControllerTest, StoredLevelOutsideTheDatabaseLogsAndLaysOutLevelZero) {
  GameSettingsPrefs::Set("actual_level_id", 957);
  GameSettingsPrefs::Set("current_level_id", 957);
  StartGame();
  EXPECT_TRUE(log().Has("ActualLevelId 957"));
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "stored level 957 is not in the database"), 1);
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(0));
  EXPECT_EQ(GameController::ActualLevelId(), 0);
  EXPECT_EQ(GameController::CurrentLevelId(), 957) << "the level counter is kept";
}

// --- Map pick --------------------------------------------------------------------------

TEST_F(GameControllerTest, MapPickWhileInputIsOffChangesNothing) {
  StartGame();
  UITouchHandler::Enabled = false;
  GameController::SetLevel(2);
  EXPECT_EQ(GameController::CurrentLevelId(), 0);
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(0));
  // The refused pick leaves no log line either, so the input check comes before anything else
  // SetLevel does.
  EXPECT_EQ(log().CountContaining(LogLevel::Info, "SetLevel"), 0);
}

TEST_F(GameControllerTest, MapPickLaysTheLevelOutWithTheTransition) {
  StartInPlay();
  // Coins, a win and a switched-off star are set up first, so that the logged balance and both
  // resets can be told from the start-up state.
  GameController::CollectCoins(7);
  GameController::WinStage = true;
  SetSprite("LevelSwipeStar2", "star_off");
  GameController::SetLevel(1);
  EXPECT_TRUE(log().Has("SetLevel 1 CoinsCount 7"));
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_EQ(GameController::ActualLevelId(), 1);
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(1));
  EXPECT_FALSE(GameController::WinStage || GameController::LoseStage);
  EXPECT_EQ(Text("LevelText"), "2");
  EXPECT_EQ(Text("LevelSwipe"), "0/2");
  EXPECT_EQ(Sprite("LevelSwipeStar2"), "star_on");
  EXPECT_EQ(ScaleOf("SafeAreaPanelDown"), 1.0f);
  EXPECT_TRUE(log().Has("skin n 1"));
  EXPECT_FALSE(UITouchHandler::Enabled) << "input is off during the transition";
  // Frame 55 is at about 0.92 s and frame 65 at about 1.08 s, on either side of the 1 s
  // transition.
  Step(55);
  EXPECT_FALSE(UITouchHandler::Enabled);
  Step(10);
  EXPECT_TRUE(UITouchHandler::Enabled) << "back after 1 s";
}

// The tutorial belongs to the laid-out level and waits for the transition. Level 0 has one and
// level 1 has none, so picking level 1 must also clear the flag left by level 0.
TEST_F(GameControllerTest, MapPickStartsTheLevelsTutorialOneSecondLater) {
  StartInPlay();
  UITouchHandler::Enabled = true;
  GameController::SetLevel(0);
  EXPECT_FALSE(TutorialController::Active);
  Step(55);
  EXPECT_FALSE(TutorialController::Active);
  Step(10);
  EXPECT_TRUE(TutorialController::Active);
  EXPECT_TRUE(TutorialController::TutorialCanvas()->enabled());
  Pick(1);
  EXPECT_FALSE(TutorialController::Active) << "a level without a tutorial clears it";
}

TEST_F(GameControllerTest, MapPickOutsideTheDatabaseIsIgnored) {
  StartInPlay();
  UITouchHandler::Enabled = true;
  // Valid ids run from 0 to the count minus one, so this is the first id past the end. With -1
  // both bounds are covered, and each refusal logs one error.
  GameController::SetLevel(database->LevelsCount());
  GameController::SetLevel(-1);
  EXPECT_EQ(GameController::CurrentLevelId(), 0);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "pick ignored"), 2);
}

// The group is the tens of the level id, wrapped after 16, plus one. Level 159 gives 15 + 1 = 16,
// while level 160 gives 16, which wraps to 0, and so group 1.
TEST_F(GameControllerTest, SceneryGroupFollowsBlocksOfTenLevels) {
  StartInPlay(MakeDatabase(170));
  const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {150, 16}, {159, 16}, {160, 1}, {169, 1}};
  for (auto [levelId, group] : cases) {
    // Several cases expect the same group, so a line left from the previous pick would satisfy the
    // check below.
    log().Clear();
    Pick(levelId);
    EXPECT_TRUE(log().Has("skin n " + std::to_string(group))) << levelId;
  }
}

// Level 2 gives bonus 3, level 4 gives bonus 2, and the last gift, bonus 1, can come later than
// its own level. The BonT flags number the gifts in order of arrival, so BonT1 stands for bonus 3
// and BonT3 for bonus 1.
TEST_F(GameControllerTest, BonusGiftsComeOnceEach) {
  StartInPlay(MakeDatabase(20));
  // A stored count from before the gift: 4 must become 5, which shows that the gift adds to the
  // count and does not overwrite it.
  PlayerPrefs::SetInt("Bonus3", 4);
  Pick(2);
  EXPECT_TRUE(IsPlaying("PanelTutorialBonus", "NoMoney"));
  EXPECT_TRUE(Animator("PanelTutorialBonus")->enabled());
  EXPECT_EQ(UITouchHandler::bonus3_n, 5) << "one use added to the stored count";
  EXPECT_EQ(PlayerPrefs::GetInt("Bonus3"), 5);
  EXPECT_EQ(Text("Bonus3Text"), "5");
  EXPECT_EQ(PlayerPrefs::GetInt("BonT1"), 1);
  EXPECT_EQ(ScaleOf("fon_lock_bonus3"), 0.0f);

  Pick(2);
  EXPECT_EQ(Plays("PanelTutorialBonus"), 1) << "the second pick gives nothing";
  EXPECT_EQ(PlayerPrefs::GetInt("Bonus3"), 5);

  Pick(4);
  EXPECT_EQ(Plays("PanelTutorialBonus2"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Bonus2"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("BonT2"), 1);
  EXPECT_EQ(ScaleOf("fon_lock_bonus2"), 0.0f);
  EXPECT_EQ(Plays("PanelTutorialBonus3"), 0);

  Pick(6);
  EXPECT_EQ(Plays("PanelTutorialBonus3"), 0);
  // Level 7 is skipped on purpose. A gift tied to exactly that level would be missed here.
  Pick(8);
  EXPECT_EQ(Plays("PanelTutorialBonus3"), 1) << "the last gift comes at any level from 7 on";
  EXPECT_EQ(PlayerPrefs::GetInt("Bonus1"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("BonT3"), 1);
  EXPECT_EQ(ScaleOf("fon_lock_bonus1"), 0.0f);
  Pick(12);
  EXPECT_EQ(Plays("PanelTutorialBonus3"), 1);
}

// The stored flag alone hides the lock, whatever level is picked. Picking level 4 still gives its
// own gift, while bonus 1, whose flag is not set, keeps its lock.
TEST_F(GameControllerTest, AnUnlockedBonusHidesItsLockAtEveryPick) {
  StartInPlay(MakeDatabase(20));
  PlayerPrefs::SetInt("BonT1", 1);
  Pick(4);
  EXPECT_EQ(ScaleOf("fon_lock_bonus3"), 0.0f);
  EXPECT_EQ(Plays("PanelTutorialBonus"), 0);
  EXPECT_EQ(Plays("PanelTutorialBonus2"), 1);
  EXPECT_EQ(ScaleOf("fon_lock_bonus1"), 1.0f);
}

// Each offer has its own stored key, and the key numbers do not follow the level order: level 15
// uses AdsSale5 and level 20 uses AdsSale2. An offer sends a general event first and then one with
// its level.
TEST_F(GameControllerTest, NoAdsOffersComeOnceEachAndNeverAfterAdsAreRemoved) {
  StartInPlay(MakeDatabase(100));
  Pick(95);
  EXPECT_EQ(Plays("PanelAds"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("AdsSale4"), 1);
  EXPECT_EQ(EventNames(), (Strings{"AdsSale_all", "AdsSale_95"}));
  Pick(95);
  EXPECT_EQ(Plays("PanelAds"), 1);
  EXPECT_EQ(EventNames().size(), 2u);

  const std::pair<int, const char*> offers[] = {{9, "AdsSale1"},  {15, "AdsSale5"}, {20, "AdsSale2"},
                                                {27, "AdsSale6"}, {39, "AdsSale3"}, {49, "AdsSale7"},
                                                {59, "AdsSale8"}, {79, "AdsSale9"}};
  for (auto [level, key] : offers) {
    // Cleared on each round, so that the exact list compared below holds only this level's two
    // events.
    Analytics::ClearSentEvents();
    Pick(level);
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << level;
    EXPECT_EQ(EventNames(), (Strings{"AdsSale_all", "AdsSale_" + std::to_string(level)}));
  }

  // Removing the key makes the offer at level 9 due again, so only the no-ads purchase can hold it
  // back. The key must also stay unset, because no offer was shown.
  PlayerPrefs::DeleteKey("AdsSale1");
  GameController::SetNoAds(true);
  Analytics::ClearSentEvents();
  int before = Plays("PanelAds");
  Pick(9);
  EXPECT_EQ(Plays("PanelAds"), before);
  EXPECT_FALSE(PlayerPrefs::HasKey("AdsSale1"));
  EXPECT_TRUE(EventNames().empty());
}

TEST_F(GameControllerTest, RatingPromptComesOnceAndNotAfterTheRateButton) {
  StartInPlay(MakeDatabase(90));
  Pick(84);
  EXPECT_EQ(Plays("PanelRate"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PanelRate3"), 1);
  Pick(84);
  EXPECT_EQ(Plays("PanelRate"), 1);
  // With the once-only flag back at 0 the prompt would be due again, so the third pick tests the
  // rate button's flag alone.
  PlayerPrefs::SetInt("PanelRate3", 0);
  PlayerPrefs::SetInt("RateClick", 1);
  Pick(84);
  EXPECT_EQ(Plays("PanelRate"), 1);
}

// --- Next level ------------------------------------------------------------------------

TEST_F(GameControllerTest, NextLevelAdvancesTheProgressAndUnlocksTheNextMapNode) {
  StartInPlay();
  Pick(1);
  // Map nodes are named by level id plus one. After level 1 comes id 2, so the node to unlock is
  // "3", and node "2" is the level just won.
  GameObject* next = AddMapNode(3, 1);
  GameObject* won = AddMapNode(2, 0, true);
  (void)won;
  // The win panel is open, as after a win.
  SceneUi::PopIn(Animator("PanelWin"));
  // Half a second lets the pop-in finish. Only from its end can the backwards run below be told
  // from a panel that was never open.
  Step(30);
  ASSERT_EQ(Animator("PanelWin")->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
  UITouchHandler::CanReplay = true;
  // The next check reads the first two log lines by index, so nothing may be logged before the
  // call.
  log().Clear();
  GameController::NextLevel(false);
  EXPECT_EQ((Strings{log().Lines()[0].text, log().Lines()[1].text}),
            (Strings{"NextLevelButton", "GameController.CurrentLevelId 1"}))
      << "a refused interstitial answers at once, before the progress moves";
  EXPECT_EQ(GameController::CurrentLevelId(), 2);
  EXPECT_EQ(GameController::ActualLevelId(), 2);
  EXPECT_TRUE(log().Has("CurrentLevelId 2"));
  EXPECT_FALSE(UITouchHandler::CanReplay);
  EXPECT_TRUE(IsPlaying("3", "Lock Level"));
  EXPECT_TRUE(next->GetComponent<engine::Animator>()->enabled());
  EXPECT_TRUE(next->GetComponent<LevelSelection>()->unlocked);
  EXPECT_FALSE(UITouchHandler::Enabled) << "until the node's animation ends";
  // The panel closes by playing its pop-in backwards, so there is no separate closing state. The
  // same state is therefore still current after it has reached time 0.
  EXPECT_EQ(Animator("PanelWin")->speed(), -1.0f);
  EXPECT_EQ(ScaleOf("SafeAreaPanelDown"), 1.0f);
  Step(30);
  EXPECT_TRUE(IsPlaying("PanelWin", "NoMoney"));
  EXPECT_EQ(Animator("PanelWin")->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f)
      << "the pop-in ran backwards to its start";
  EXPECT_EQ(Find("PanelWin")->GetComponent<ui::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_EQ(Plays("PanelWin"), 1) << "closing is no new pop-in";
  EXPECT_EQ(Plays(next), 1);
}

// Runs four node set-ups, each without and with labels on the screen. Only the locked node with
// one world text may play, so two of the eight rounds unlock something.
TEST_F(GameControllerTest, NextMapNodeUnlocksOnlyWhenLockedWithExactlyOneWorldText) {
  struct Case {
    int worldTexts;
    bool unlocked;
    bool plays;
  };
  const Case cases[] = {{1, false, true}, {0, false, false}, {2, false, false}, {1, true, false}};
  StartInPlay();
  for (int screenTexts : {0, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.worldTexts) + " world texts, " + std::to_string(screenTexts) + " on the screen, " +
                   (c.unlocked ? "unlocked" : "locked"));
      // The call moves the counter on each time. Setting it back to 0 makes node "2" the next node
      // in every round.
      GameSettingsPrefs::Set("current_level_id", 0);
      GameObject* node = AddMapNode(2, c.worldTexts, c.unlocked, screenTexts);
      UITouchHandler::Enabled = true;
      GameController::NextLevelNoAds(false);
      Step();
      EXPECT_EQ(Plays(node), c.plays ? 1 : 0) << "labels on the screen are not counted";
      // Input goes off exactly when the unlock animation starts, as the end of that animation is
      // what turns it on again.
      EXPECT_EQ(UITouchHandler::Enabled, !c.plays);
      // Destroyed at once, because the next round adds another node with the same name.
      Object::DestroyImmediate(node);
    }
  }
}

// Unlocking must not depend on the animation. If input were turned off here, no animation would
// run to turn it back on and the player would be stuck on the map.
TEST_F(GameControllerTest, NextMapNodeWithoutItsUnlockAnimationIsUnlockedWithInputLeftOn) {
  StartInPlay();
  for (bool withAnimator : {false, true}) {
    SCOPED_TRACE(withAnimator ? "an animator without the state" : "no animator");
    GameSettingsPrefs::Set("current_level_id", 0);
    GameObject* node = AddMapNode(2, 1);
    auto* animator = node->GetComponent<engine::Animator>();
    // This controller belongs to the panels and has no "Lock Level" state, so the node has an
    // animator that cannot play the unlock.
    if (withAnimator) animator->SetController(AssetDatabase::Load<AnimatorController>("test/ui/panel"));
    else Object::DestroyImmediate(animator);
    UITouchHandler::Enabled = true;
    log().Clear();
    GameController::NextLevelNoAds(false);
    EXPECT_TRUE(node->GetComponent<LevelSelection>()->unlocked);
    EXPECT_TRUE(UITouchHandler::Enabled) << "no animation event could turn it back on";
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "map node \"2\" has no animator with the state \"Lock Level\""),
              1);
    Object::DestroyImmediate(node);
  }
}

// With no node to tap, the game makes the pick itself so that play goes on. Once a node exists,
// only the progress moves and the laid-out level waits for the player's choice.
TEST_F(GameControllerTest, WithoutItsMapNodeTheNextLevelStartsAsIfPicked) {
  StartInPlay();
  log().Clear();
  GameController::NextLevelNoAds(false);
  EXPECT_FALSE(log().Has("SetLevel 1 CoinsCount 0")) << "the pick comes from a later frame";
  Step(90);
  EXPECT_TRUE(log().Has("SetLevel 1 CoinsCount 0"));
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(1));
  EXPECT_EQ(Text("LevelText"), "2");

  // Once the map shows the next level's node, the player picks it there.
  AddMapNode(3, 0, true);
  log().Clear();
  GameController::NextLevelNoAds(false);
  Step(90);
  EXPECT_EQ(GameController::ActualLevelId(), 2);
  EXPECT_EQ(log().CountContaining(engine::LogLevel::Info, "SetLevel"), 0);
}

// Both ways move progress on and log the button. The line with the current id belongs to the
// interstitial request and must be missing here.
TEST_F(GameControllerTest, NextLevelNoAdsSkipsTheInterstitial) {
  StartInPlay();
  log().Clear();
  GameController::NextLevelNoAds(false);
  EXPECT_TRUE(log().Has("NextLevelButton"));
  EXPECT_EQ(log().CountContaining(LogLevel::Info, "GameController.CurrentLevelId"), 0);
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
}

// Valid ids are 0 to 3, so from counter 3 on each step leads past the end. The draw is random, so
// 30 rounds with changing start levels make a repeat of the current level, or an id out of range,
// likely to show.
TEST_F(GameControllerTest, PastTheLastLevelARandomOtherLevelIsLaidOut) {
  StartInPlay(MakeDatabase(4));
  for (int round = 0; round < 30; ++round) {
    GameSettingsPrefs::Set("current_level_id", 3 + round);
    GameSettingsPrefs::Set("actual_level_id", round % 4);
    GameController::CalculateNextLevel(false);
    EXPECT_EQ(GameController::CurrentLevelId(), 4 + round) << "the counter keeps counting";
    int actual = GameController::ActualLevelId();
    EXPECT_NE(actual, round % 4);
    EXPECT_TRUE(actual >= 0 && actual < 4);
  }
}

// Leaving out the current level would leave nothing to draw from, so a one-level database has to
// accept the repeat.
TEST_F(GameControllerTest, WithOneLevelTheLevelAfterTheLastIsThatLevelAgain) {
  StartInPlay(MakeDatabase(1));
  GameController::CalculateNextLevel(false);
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_EQ(GameController::ActualLevelId(), 0);
}

// --- Stage machine ---------------------------------------------------------------------

TEST_F(GameControllerTest, StageMachine) {
  StartInPlay();
  GameController::FinishLevel();
  EXPECT_TRUE(GameController::WinStage);
  GameController::FailLevel();
  EXPECT_TRUE(GameController::WinStage);
  EXPECT_FALSE(GameController::LoseStage) << "a loss after the win changes nothing";
  EXPECT_EQ(log().Count("ff FinishLevel"), 1);
  EXPECT_EQ(log().Count("ff FailLevel"), 0);

  Pick(1);
  EXPECT_FALSE(GameController::WinStage) << "a map pick clears the win";
  GameController::FailLevel();
  GameController::FinishLevel();
  EXPECT_TRUE(GameController::LoseStage);
  EXPECT_FALSE(GameController::WinStage) << "a win after the loss changes nothing";
  EXPECT_EQ(log().Count("ff FailLevel"), 1);

  GameController::StartGame();
  EXPECT_FALSE(GameController::LoseStage) << "the restart clears the loss";
}

TEST_F(GameControllerTest, RestartAfterALossPlaysTheLevelAgain) {
  StartInPlay();
  Pick(1);
  LevelController::FailLevel();
  // These lines leave the traces of a played attempt, so that each thing the restart resets, or
  // leaves alone, can be seen.
  UITouchHandler::FinishLastCar = true;
  SetText("LevelSwipe", "4/2");
  SetSprite("LevelSwipeStar3", "star_off");
  SceneUi::Hide("SafeAreaPanelGame");
  GameController::StartGame();
  EXPECT_FALSE(GameController::LoseStage);
  EXPECT_EQ(Text("LevelSwipe"), "0/2");
  // Here a restart differs from a map pick and a replay, which both switch the swipe stars on
  // again.
  EXPECT_EQ(Sprite("LevelSwipeStar3"), "star_off") << "the swipe stars keep their sprites";
  EXPECT_EQ(ScaleOf("SafeAreaPanelGame"), 1.0f);
  EXPECT_EQ(ScaleOf("SafeAreaPanelDown"), 1.0f);
  EXPECT_FALSE(UITouchHandler::FinishLastCar) << "the new attempt starts with no car leaving";
  EXPECT_FALSE(UITouchHandler::Enabled);
  Step(65);
  EXPECT_TRUE(UITouchHandler::Enabled);
}

// --- Skip and replay ---------------------------------------------------------------------

TEST_F(GameControllerTest, SkipWinsTheLevelWithTheSwipesUsedSoFar) {
  StartInPlay();
  Pick(1);
  SetText("LevelSwipe", "3/2");
  GameController::SkipLevel();
  EXPECT_TRUE(GameController::WinStage);
  EXPECT_EQ(PlayerPrefs::GetInt("Lv2", -1), 2) << "three swipes on limits 2/3/5 earn two stars";
  EXPECT_TRUE(log().Has("ff FinishLevel"));
  EXPECT_FALSE(UITouchHandler::Enabled);
}

TEST_F(GameControllerTest, SkipDoesNothingUnlessTheLevelIsInPlay) {
  struct Case {
    const char* what;
    void (*arrange)();
  };
  const Case cases[] = {
      {"won", [] { GameController::WinStage = true; }},
      {"lost", [] { GameController::LoseStage = true; }},
      {"replaying", [] { LevelController::isReplaying = true; }},
      {"input off", [] { UITouchHandler::Enabled = false; }},
  };
  StartInPlay();
  for (const Case& c : cases) {
    // The pick turns input on and clears a win or loss, so every round starts in play and only its
    // own arranged state can block the skip.
    Pick(1);
    c.arrange();
    log().Clear();
    GameController::SkipLevel();
    EXPECT_FALSE(PlayerPrefs::HasKey("Lv2")) << c.what;
    EXPECT_EQ(log().Count("ff FinishLevel"), 0) << c.what;
    // These flags are static and would otherwise reach into the next round, where a second
    // blocking state would hide the one being tested.
    GameController::WinStage = GameController::LoseStage = LevelController::isReplaying = false;
  }
}

TEST_F(GameControllerTest, ReplayResetsTheCounterAndRunsOnceAtATime) {
  StartInPlay();
  Pick(1);
  SetText("LevelSwipe", "1/2");
  SetSprite("LevelSwipeStar1", "star_off");
  UITouchHandler::FinishLastCar = true;
  GameController::ReplayLevel();
  EXPECT_EQ(Text("LevelSwipe"), "0/2");
  EXPECT_EQ(Sprite("LevelSwipeStar1"), "star_on");
  EXPECT_TRUE(LevelController::isReplaying);
  EXPECT_FALSE(UITouchHandler::Enabled);

  // A replay rewrites this label, so a text it would not write itself shows whether the second
  // call did anything.
  SetText("LevelSwipe", "marker");
  // With input on, the running replay is the only thing left that can refuse the second call.
  UITouchHandler::Enabled = true;
  GameController::ReplayLevel();
  EXPECT_EQ(Text("LevelSwipe"), "marker") << "a replay during a replay does nothing";
  UITouchHandler::Enabled = false;

  // Two seconds cover the whole replay, which then has to clear its own flag, turn input on and
  // forget the car that was leaving.
  Step(120);
  EXPECT_FALSE(LevelController::isReplaying);
  EXPECT_TRUE(UITouchHandler::Enabled);
  EXPECT_FALSE(UITouchHandler::FinishLastCar);
}

// A decided level cannot be replayed. The label with its used swipe stays as it was, so the
// refusal comes before the counter is reset.
TEST_F(GameControllerTest, ReplayDoesNothingAfterTheLevelIsDecided) {
  StartInPlay();
  GameController::FinishLevel();
  SetText("LevelSwipe", "1/1");
  GameController::ReplayLevel();
  EXPECT_FALSE(LevelController::isReplaying);
  EXPECT_EQ(Text("LevelSwipe"), "1/1");
}

// --- Coins, skins, scroll --------------------------------------------------------------------

TEST_F(GameControllerTest, CoinsPersistAcrossARestart) {
  // 45 collected less 20 spent leaves 25, which is stored as text. After the save, the restart and
  // the reload, the same 25 has to come from storage.
  StartGame();
  GameController::CollectCoins(45);
  EXPECT_TRUE(log().Has("CollectCoins 45"));
  GameController::SpendCoins(20);
  EXPECT_EQ(GameController::CoinsCount(), 25);
  EXPECT_EQ(PlayerPrefs::GetString("settings_coins_count_id"), "25");
  PlayerPrefs::Save();
  Restart();
  GameSettingsPrefs::Reload();
  EXPECT_EQ(GameController::CoinsCount(), 25);
}

TEST_F(GameControllerTest, SpendingMoreThanTheBalanceIsRefused) {
  StartGame();
  GameController::CollectCoins(10);
  // One coin too many refuses the whole sum: the balance stays at 10 and does not drop to 0.
  // Spending exactly 10 is allowed, so the limit itself counts as enough.
  GameController::SpendCoins(11);
  EXPECT_EQ(GameController::CoinsCount(), 10);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "SpendCoins(11) refused"), 1);
  GameController::SpendCoins(10);
  EXPECT_EQ(GameController::CoinsCount(), 0);
}

// Nothing is started or stored here, so these are the values used when a key is missing. The
// environment skin is the one id that does not begin at 0.
TEST_F(GameControllerTest, ProgressDefaults) {
  EXPECT_EQ(GameController::CurrentLevelId(), 0);
  EXPECT_EQ(GameController::ActualLevelId(), 0);
  EXPECT_EQ(GameController::CarsSkinId(), 0);
  EXPECT_EQ(GameController::EnvironmentSkinId(), 9);
  EXPECT_EQ(GameController::CoinsCount(), 0);
  EXPECT_FALSE(GameController::NoAds());
}

TEST_F(GameControllerTest, SkinSelections) {
  StartGame();
  auto* blue = dynamic_cast<CharacterSkinProduct*>(StoreController::GetProduct(1));
  GameController::SetCarSkin(blue);
  EXPECT_EQ(GameController::CarsSkinId(), 1);
  // Compares addresses, so the level controller must use the product's own colour pack and not a
  // copy of it.
  EXPECT_EQ(LevelController::CarColorPack(), &blue->CarColors());

  // Kept so that the check below can tell a newly made environment from the old one changed in
  // place.
  EnvironmentController* old = LevelController::Environment();
  GameController::SetEnvironmentSkin(dynamic_cast<EnvironmentSkinProduct*>(StoreController::GetProduct(10)));
  EXPECT_EQ(GameController::EnvironmentSkinId(), 10);
  EXPECT_NE(LevelController::Environment(), nullptr);
  EXPECT_NE(LevelController::Environment(), old);
  EXPECT_FALSE(old && old->IsAlive()) << "the old environment is destroyed";
}

// Only the vertical scroll is stored. On loading, x becomes 0 even though it was 40 when saved,
// and y returns to 123.5.
TEST_F(GameControllerTest, MapScrollIsSavedAndRestored) {
  StartGame();
  auto* content = Find("ContentCameraScroll")->GetComponent<ui::RectTransform>();
  content->SetAnchoredPosition({40, 123.5f});
  GameController::SaveCameraPosition();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("c_y"), 123.5f);
  content->SetAnchoredPosition({40, 10});
  GameController::LoadCameraPosition();
  EXPECT_TRUE(log().Has("Load cam123.5"));
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 123.5f));
}

// With nothing stored, the load moves the map camera to its start position and leaves the scroll
// content where it was.
TEST_F(GameControllerTest, WithoutASavedScrollTheMapCameraGoesToItsStart) {
  StartGame();
  auto* content = Find("ContentCameraScroll")->GetComponent<ui::RectTransform>();
  content->SetAnchoredPosition({40, 10});
  GameController::LoadCameraPosition();
  EXPECT_TRUE(log().Has("Load cam0"));
  EXPECT_EQ(Find("Camera Map")->transform().position(), Vector3(0, 70, 0));
  EXPECT_EQ(content->anchoredPosition(), Vector2(40, 10)) << "untouched";
}

// --- Ads hooks -----------------------------------------------------------------------------------

TEST_F(GameControllerTest, ExtraInterstitialConditionIsRegisteredWhileEnabled) {
  BuildScene();
  EXPECT_EQ(AdsManager::ExtraInterstitialReadyConditionsCount(), 1);
  game->SetEnabled(false);
  EXPECT_EQ(AdsManager::ExtraInterstitialReadyConditionsCount(), 0);
  game->SetEnabled(true);
  EXPECT_EQ(AdsManager::ExtraInterstitialReadyConditionsCount(), 1);
}

// The condition is asked anew on each call, so the purchase takes effect at once, without a
// restart.
TEST_F(GameControllerTest, ExtraInterstitialConditionStopsInterstitialsAfterANoAdsPurchase) {
  StartGame();
  EXPECT_TRUE(GameController::ExtraInterstitialCondition());
  EXPECT_TRUE(log().Has("5"));
  GameController::SetNoAds(true);
  EXPECT_FALSE(GameController::ExtraInterstitialCondition());
  EXPECT_TRUE(log().Has("[AdsManager]: Custom condition - ads is disabled"));
}

// Any module logs the no-ads state, but only AdMob also goes through the purchase buttons. The
// exact count of one line shows that the other module did nothing more in the log.
TEST_F(GameControllerTest, ModuleInitialisedHookLogsAndHidesPurchasesOnlyForAdMob) {
  StartGame();
  log().Clear();
  AdsManager::RaiseOnAdsModuleInitialized(AdvertisingModules::Dummy);
  ASSERT_EQ(log().Lines().size(), 1u);
  EXPECT_EQ(log().Lines()[0].text, "NoAds False");

  GameController::SetNoAds(true);
  // One bundle is marked as bought and the other is not, so the test sees a hidden and a visible
  // button side by side. Both no-ads buttons disappear because of the no-ads state.
  PlayerPrefs::SetInt("bbundle1", 1);
  log().Clear();
  GameController::OnAdsModuleInited(AdvertisingModules::AdMob);
  EXPECT_EQ(ScaleOf("Buy_com.tallowby.glimmerhound.bundle1"), 0.0f);
  EXPECT_EQ(ScaleOf("Buy_com.tallowby.glimmerhound.bundle2"), 1.0f);
  EXPECT_EQ(ScaleOf("Buy_com.tallowby.glimmerhound.noads"), 0.0f);
  EXPECT_EQ(ScaleOf("Buy_com.tallowby.glimmerhound.noads_sale"), 0.0f);
  EXPECT_TRUE(log().Has("NoAdsadmob True"));
  EXPECT_TRUE(log().Has("NoAds True"));
}

// --- Developer jumps --------------------------------------------------------------------------------

TEST_F(GameControllerTest, DeveloperJumps) {
  StartGame();
  GameController::PreviousLevel();
  EXPECT_EQ(GameController::ActualLevelId(), 0) << "never below the first level";
  // Only the actual id is set, while the counter is still 0. The jump back goes from the laid-out
  // level, 2 to 1, and then brings the counter to the same 1.
  GameSettingsPrefs::Set("actual_level_id", 2);
  GameController::PrevLevelDev();
  EXPECT_EQ(GameController::ActualLevelId(), 1);
  EXPECT_EQ(GameController::CurrentLevelId(), 1);
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(1));
  GameController::FirstLevelDev();
  EXPECT_EQ(GameController::ActualLevelId(), 0);
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(0));
}

}  // namespace
