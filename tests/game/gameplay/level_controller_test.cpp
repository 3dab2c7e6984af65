// The level controller: layout and input timing, scoring (stars, coins, best
// stars saved upwards, star events), the goal counters, the single win, the
// loss, the environment swap and the exit queue.
#include <gtest/gtest.h>

#include "engine/animator/animator.h"
#include "engine/core/field_codec.h"
#include "engine/localisation/localisation.h"
#include "engine/localisation/localisation_system.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/ui/scene_ui.h"
#include "game/frontend/store/character_skin_product.h"
#include "game/frontend/store/store_controller.h"
#include "game/gameplay/car/movable_controller.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/tutorial/tutorial_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"
#include "game/monetisation/analytics/analytics.h"
#include "tests/game/gameplay/gameplay_fixture.h"

using namespace engine;
using gameplay_test::GameplayTest;

namespace {

using Strings = std::vector<std::string>;

// Each test starts with a started game and a small scoring level laid out, whose three swipe
// limits decide the stars. A test then either wins by hand through Win, or lists cars with AddCar
// and reports their exits to the level controller. Results are read back from labels, sprites,
// PlayerPrefs, the log and the recorded analytics events.
class LevelControllerTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    StartGame();
    // The limits are inclusive: up to 5 swipes earn three stars, up to 8 two, up to 12 one, and 13
    // or more none.
    scoring = MakeAsset<Level>(R"({"type": "Level", "size": [6, 8], "swipe": 5, "swipe2": 8, "swipe3": 12})");
    LevelController::InitLevel(scoring);
    // Input is switched on by hand, so a test that later finds it off knows the controller did it.
    UITouchHandler::Enabled = true;
  }

  /// Wins the scoring level with `used` swipes.
  void Win(int used) {
    // The swipe count reaches the scoring through this label's text, so 8 swipes are written as
    // "8/5". The part after the slash stays the same whatever was used.
    SetText("LevelSwipe", std::to_string(used) + "/5");
    // No car leaves in these tests, so both halves of a win are called directly, the game
    // controller's first.
    GameController::FinishLevel();
    LevelController::FinishLevel();
  }

  // Flattens the recorded events into name and value pairs, in sending order, so a whole win can
  // be compared at once. A wrong parameter name fails the test but does not stop the collecting.
  std::vector<std::pair<std::string, int64_t>> StarEvents() {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& e : Analytics::SentEvents()) {
      EXPECT_EQ(e.parameter, "zvezd") << e.name;
      out.emplace_back(e.name, e.value);
    }
    return out;
  }

  /// A car of `length` cells at `at`, listed live in the spawner.
  MovableController* AddCar(const std::string& name, int length, Vector3 at, bool goal = false) {
    // The car is built by hand instead of from a spawner template. FinishCount is left alone, so a
    // test that reports exits must set it to the number of cars still to leave.
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* car = o->AddComponent<MovableController>();
    MovableObjectData data;
    // The length is the second number of the size, and the width stays 1. The exit queue tests
    // depend on this length.
    data.movableObject = MakeAsset<MovableObject>(R"({"type": "MovableObject", "size": [1, )" +
                                                  std::to_string(length) + "]}");
    data.finish = goal;
    car->SetData(data);
    car->SetFinish(goal);
    LevelObjectsSpawner::movables.push_back(car);
    // Goal mode: the spawner keeps a count per goal template.
    if (goal) LevelObjectsSpawner::CarsFinish.emplace_back(Ref<GameObject>(), 1);
    return car;
  }

  /// A goal preview under "CarsPanel": a slot with a counter label and a copy of the template.
  ui::Text* AddPreview(const std::string& slot, const std::string& copyName, const std::string& counter) {
    // Builds CarsPanel / slot / slotF / copy, with the label slotF_text beside the holder. For
    // "Pan1" the holder is "Pan1F" and the label "Pan1F_text".
    GameObject* pan = GameObject::Create(slot);
    pan->transform().SetParent(&Find("CarsPanel")->transform());
    pan->AddComponent<ui::RectTransform>();
    GameObject* holder = GameObject::Create(slot + "F");
    holder->transform().SetParent(&pan->transform());
    GameObject* copy = GameObject::Create(copyName);
    // The copy carries a car component but is not listed in the spawner, so it does not count as a
    // car in play.
    copy->AddComponent<MovableController>();
    copy->transform().SetParent(&holder->transform());
    GameObject* label = GameObject::Create(slot + "F_text");
    label->transform().SetParent(&pan->transform());
    auto* text = label->AddComponent<ui::Text>();
    text->SetText(counter);
    return text;
  }

  Level* scoring = nullptr;
};

/// The same scene drawn offscreen, as on a device.
class LevelControllerDrawTest : public LevelControllerTest {
 protected:
  // The mode has to be chosen before the base SetUp, because the render system fetched afterwards
  // must already exist by then. A failed assertion or a skip in SetUp keeps the test body from
  // running, so the tests can use the pointer without checking it.
  void SetUp() override {
    renderMode = RenderMode::Offscreen;
    LevelControllerTest::SetUp();
    render = engine().GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    if (!render->hasGraphics()) GTEST_SKIP() << "no OpenGL 3.3 context on the offscreen driver here";
  }

  // Borrowed from the engine, and null until SetUp has run.
  RenderSystem* render = nullptr;
};

// --- Layout and input timing -------------------------------------------------------

TEST_F(LevelControllerTest, InitLevelLaysTheLevelOutAndClearsTheLastCarFlag) {
  // Raised by hand so that the clearing can be seen.
  UITouchHandler::FinishLastCar = true;
  LevelController::InitLevel(database->GetLevel(3));
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(3));
  EXPECT_FALSE(UITouchHandler::FinishLastCar);
}

TEST_F(LevelControllerTest, TransitionTurnsInputOffForOneSecond) {
  UITouchHandler::FinishLastCar = true;
  // The new level becomes current at once, but unlike InitLevel the transition leaves the last car
  // flag standing until input returns.
  LevelController::InitLevelWithTransition(database->GetLevel(2));
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(2));
  EXPECT_FALSE(UITouchHandler::Enabled);
  // At sixty steps to the second, 59 steps stop just short of the delay. The two further steps
  // below make 61, which leaves a step of room for rounding in the summed frame times.
  Step(59);
  EXPECT_FALSE(UITouchHandler::Enabled);
  EXPECT_TRUE(UITouchHandler::FinishLastCar);
  Step(2);
  EXPECT_TRUE(UITouchHandler::Enabled);
  EXPECT_FALSE(UITouchHandler::FinishLastCar);
}

TEST_F(LevelControllerTest, RestartBringsInputAndTheTutorialBackAfterOneSecond) {
  // Level 0 replaces the scoring level because the test needs a level that starts a tutorial.
  LevelController::InitLevel(database->GetLevel(0));
  LevelController::LoadObstaclesAndCars();
  EXPECT_FALSE(UITouchHandler::Enabled);
  Step(59);
  EXPECT_FALSE(TutorialController::Active);
  Step(2);
  EXPECT_TRUE(UITouchHandler::Enabled);
  EXPECT_TRUE(TutorialController::Active);
}

TEST_F(LevelControllerTest, LogoLayoutSetsTheLevelWithoutSpawning) {
  LevelController::InitLevelWithLogo(database->GetLevel(1));
  EXPECT_EQ(LevelController::CurrentLevel(), database->GetLevel(1));
}

TEST_F(LevelControllerTest, InitTakesTheSelectedCarSkinsColours) {
  auto* red = dynamic_cast<CharacterSkinProduct*>(StoreController::GetProduct(0));
  // Addresses are compared, not colours: the controller must point at the product's own pack, and
  // an equal copy would fail.
  EXPECT_EQ(LevelController::CarColorPack(), &red->CarColors());
  EXPECT_NE(LevelController::Environment(), nullptr);
  EXPECT_EQ(LevelController::Environment()->gameObject()->name(), "EnvironmentZone");
}

TEST_F(LevelControllerTest, SelectionThatIsNotACarSkinFallsBackToTheDefaultCarSkin) {
  StoreController::savedData.selectedCharacterSkinId = 10;  // the environment skin
  // The selection is read during Init, so it has to run again after the saved id was changed.
  LevelController::Init();
  auto* red = dynamic_cast<CharacterSkinProduct*>(StoreController::GetProduct(0));
  EXPECT_EQ(LevelController::CarColorPack(), &red->CarColors());
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "using the default car skin"), 1);
}

// --- Scoring -----------------------------------------------------------------------------

TEST_F(LevelControllerTest, CoinsAndStarsFromSwipes) {
  struct Case {
    int storedBefore;  ///< -1: never finished
    int used;
    // The single amount; the label checked below shows twice this, so 45 appears as "+90".
    int coins;
    int storedAfter;
    std::vector<int> events;
    const char* headline;
    const char* picture;  ///< "" keeps the previous picture
  };
  // A star earned for the first time pays 20, 15 or 10 for the first, second and third, and an
  // earned star already held pays 1. With one star stored, 5 swipes give 1 + 15 + 10 = 26; with
  // three stored, 12 swipes give 1. A win without stars still pays 1. Events run from the stored
  // best plus one up to the new stars, so a first finish, counted from -1, also sends event 0.
  const Case cases[] = {
      {-1, 5, 45, 3, {0, 1, 2, 3}, "PERFECT!", "pl1"},
      {-1, 8, 35, 2, {0, 1, 2}, "EXCELLENT!", "pl2"},
      {-1, 12, 20, 1, {0, 1}, "GOOD!", "pl3"},
      {-1, 13, 1, 0, {0}, "NOT BAD!", ""},
      {0, 12, 20, 1, {1}, "GOOD!", "pl3"},
      {2, 5, 12, 3, {3}, "PERFECT!", "pl1"},
      {1, 8, 16, 2, {2}, "EXCELLENT!", "pl2"},
      {1, 5, 26, 3, {2, 3}, "PERFECT!", "pl1"},
      {3, 5, 3, 3, {}, "PERFECT!", "pl1"},
      {3, 12, 1, 3, {}, "GOOD!", "pl3"},
      {2, 8, 2, 2, {}, "EXCELLENT!", "pl2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("best " + std::to_string(c.storedBefore) + ", " + std::to_string(c.used) + " swipes");
    // A level never finished has no key at all, which differs from a stored 0: the first sends
    // event 0 and the second does not.
    PlayerPrefs::DeleteKey("Lv1");
    if (c.storedBefore >= 0) PlayerPrefs::SetInt("Lv1", c.storedBefore);
    Analytics::ClearSentEvents();
    // A marker that no win sets, so the case without stars can prove that the picture was left
    // alone.
    SetSprite("player_finish", "previous");
    // The win of the previous case must not still stand when the next one is played.
    GameController::WinStage = false;
    Win(c.used);

    EXPECT_EQ(Text("MoneyRandom"), "+" + std::to_string(2 * c.coins)) << "twice the coins, the tripled reward's extra";
    EXPECT_EQ(PlayerPrefs::GetInt("Lv1", -1), c.storedAfter);
    std::vector<std::pair<std::string, int64_t>> expected;
    // The star number appears twice, in the event's name and as its value: two stars on level 1
    // give "level1s2" with 2.
    for (int k : c.events) expected.emplace_back("level1s" + std::to_string(k), k);
    EXPECT_EQ(StarEvents(), expected);
    EXPECT_EQ(Text("PerfectText"), c.headline);
    EXPECT_EQ(Sprite("player_finish"), *c.picture ? c.picture : "previous");
    // Worked out again from the limits instead of taken from storedAfter, because the star sprites
    // show this win and not the best one. With three stored and 12 swipes, one star is lit.
    int stars = c.used <= 5 ? 3 : c.used <= 8 ? 2 : c.used <= 12 ? 1 : 0;
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(Sprite("StarWin" + std::to_string(s)), s <= stars ? "star_on" : "star_off") << s;
  }
}

TEST_F(LevelControllerTest, HeadlineIsInTheSelectedLanguage) {
  struct Case {
    const char* locale;
    int used;
    const char* headline;
  };
  // The swipe counts 5, 8, 12 and 13 between them reach all four headlines.
  const Case cases[] = {{"fr", 5, "PARFAIT !"}, {"de", 8, "AUSGEZEICHNET!"}, {"es", 12, "¡BIEN!"},
                        {"ru", 13, "НЕПЛОХО!"},  {"it", 5, "PERFETTO!"},     {"pt", 13, "NADA MAL!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // An unknown locale has to end the test here, or the win would be checked in the language of
    // the previous case.
    ASSERT_TRUE(LocalizationSettings::SetSelectedLocale(LocalizationSettings::IndexOfLocale(c.locale)));
    GameController::WinStage = false;
    Win(c.used);
    EXPECT_EQ(Text("PerfectText"), c.headline);
  }
}

TEST_F(LevelControllerTest, EveryLocaleHasTheWinHeadlines) {
  auto* localisation = LocalisationSystem::Current();
  ASSERT_NE(localisation, nullptr);
  const int count = static_cast<int>(LocalizationSettings::AvailableLocales().size());
  // The English headline is the key in the "PanelRate" table. Going through the available locales
  // by index means that a locale added later without these entries fails here.
  for (int index = 0; index < count; ++index)
    for (const char* entry : {"NOT BAD!", "GOOD!", "EXCELLENT!", "PERFECT!"})
      EXPECT_NE(localisation->Find(index, "PanelRate", entry), nullptr)
          << LocalizationSettings::AvailableLocales()[static_cast<size_t>(index)].code << " " << entry;
}

TEST_F(LevelControllerTest, MissingSpriteResourceLeavesThePictureItHad) {
  // Resources are read once, at first use: these two are gone before that.
  std::filesystem::remove(assetDir() / "sprites" / "pl1.png");
  std::filesystem::remove(assetDir() / "sprites" / "star_off.png");
  // Three stars pass through the lower pictures on the way to the best one. With pl1 gone the last
  // step changes nothing and pl2 remains.
  Win(5);
  EXPECT_EQ(Sprite("player_finish"), "pl2") << "the two-star picture, the last one that could be shown";
  EXPECT_EQ(Sprite("StarWin3"), "star_on");
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "\"sprites/pl1\""), 1);

  GameController::WinStage = false;
  // No stars would turn all three star sprites off, but star_off cannot be loaded, so the lit ones
  // of the first win stay. The headline needs no sprite and still changes.
  Win(13);
  EXPECT_EQ(Sprite("StarWin1"), "star_on") << "not blanked by the missing resource";
  EXPECT_EQ(Text("PerfectText"), "NOT BAD!");
}

TEST_F(LevelControllerTest, FirstTimeAmountsAreLoggedWithTheRunningTotal) {
  Win(5);
  // The total grows from the third star down to the first: 10, then 10 + 15 = 25, then 25 + 20 =
  // 45.
  EXPECT_TRUE(log().Has("add m3 10"));
  EXPECT_TRUE(log().Has("add m2 25"));
  EXPECT_TRUE(log().Has("add m1 45"));
  EXPECT_TRUE(log().Has("n_sw 5CurrentLevel 5 lev_id 1"));
  log().Clear();
  // Eight swipes are worth two stars and the first win already stored three, so no star is new.
  Win(8);
  EXPECT_EQ(log().CountContaining(LogLevel::Info, "add m"), 0) << "nothing is paid for the first time again";
}

TEST_F(LevelControllerTest, WinScreenIsOpened) {
  // Both elements are hidden first, so the scale of 1 checked below must come from the win.
  SceneUi::Hide("TextReward");
  SceneUi::Hide("ImageMoneyRandom");
  Win(5);
  EXPECT_FALSE(UITouchHandler::Enabled);
  EXPECT_TRUE(Animator("PanelWin")->GetCurrentAnimatorStateInfo().IsName("NoMoney"));
  EXPECT_EQ(Animator("PanelWin")->speed(), 1.0f);
  EXPECT_TRUE(Animator("PanelWin")->enabled());
  EXPECT_EQ(ScaleOf("TextReward"), 1.0f);
  EXPECT_EQ(ScaleOf("ImageMoneyRandom"), 1.0f);
  // An element is hidden by scaling it to zero, so the scale is what shows it here.
  for (const char* hidden : {"Bonus1ButtonRandom", "Bonus2ButtonRandom", "Bonus3ButtonRandom", "SettingsPanelGame",
                             "SafeAreaPanelDown"})
    EXPECT_EQ(ScaleOf(hidden), 0.0f) << hidden;
}

TEST_F(LevelControllerTest, BestStarsGoUnderTheLevelCounterNotTheLevelLaidOut) {
  // The two ids differ on purpose. The key and the event name take the counter plus one, 165 + 1 =
  // 166, while the level laid out would have given Lv8.
  GameSettingsPrefs::Set("current_level_id", 165);
  GameSettingsPrefs::Set("actual_level_id", 7);
  Win(8);
  EXPECT_EQ(PlayerPrefs::GetInt("Lv166", -1), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("Lv8"));
  EXPECT_EQ(Analytics::SentEvents().front().name, "level166s0");
}

TEST_F(LevelControllerDrawTest, WinScreenDrawsItsPictureAndHeadlineInLatinAndCyrillic) {
  for (const char* locale : {"fr", "ru"}) {
    SCOPED_TRACE(locale);
    ASSERT_TRUE(LocalizationSettings::SetSelectedLocale(LocalizationSettings::IndexOfLocale(locale)));
    GameController::WinStage = false;
    log().Clear();
    Win(5);
    // Gives the win panel some frames to appear in before the screen is read.
    Step(20);
    EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
    EXPECT_GT(render->lastQuads(), 0);
    auto* headline = SceneUi::Find<ui::Text>("PerfectText");
    // A font without the glyphs of this language would show up here, which is why one Latin and
    // one Cyrillic locale are drawn.
    EXPECT_GT(headline->lineCount(), 0) << "the headline was laid out in the font";
    // Every element sits at the middle of the 540 x 960 screen; the picture
    // of three stars is drawn over the others there (its label's glyph is at
    // the upper left).
    engine::Image frame;
    ASSERT_TRUE(render->ReadScreenPixels(frame));
    // The middle of the screen is (270, 480). This point lies 60 pixels from it across and 15 down
    // the other axis, still inside the picture but clear of its label's glyph.
    const Color picture = frame.GetPixel(330, 465);
    // A tolerance of 0.06 is about 15 of the 255 steps of a colour channel, which leaves room for
    // rounding while still telling the pictures' colours apart.
    EXPECT_NEAR(picture.r, 0.2f, 0.06f);
    EXPECT_NEAR(picture.g, 0.8f, 0.06f);
    EXPECT_NEAR(picture.b, 0.2f, 0.06f);
  }
}

// --- Cars that leave ------------------------------------------------------------------------

TEST_F(LevelControllerTest, GoalCounterCountsTheFinishedCarsTemplateOnly) {
  ui::Text* taxi = AddPreview("Pan1", "Taxi_2x4(copy)", "1/3");
  // This name begins with the whole of the other template's name, so a search by containment would
  // raise the wrong counter as well.
  ui::Text* longTaxi = AddPreview("Pan2", "Taxi_2x4_long(copy)", "0/1");
  MovableController* car = AddCar("Taxi_2x4(copy) 17", 2, {}, true);
  // A second goal car, together with a count of 2, keeps the first exit from winning the level.
  AddCar("Other", 2, {}, true);
  LevelObjectsSpawner::FinishCount = 2;
  LevelController::MovableFinished(car);
  EXPECT_EQ(taxi->text(), "2/3");
  EXPECT_EQ(longTaxi->text(), "0/1") << "names are compared whole, not by containment";
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 1);
  EXPECT_FALSE(car->gameObject()->activeSelf()) << "removed from the car park";
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
}

TEST_F(LevelControllerTest, CarNameWithoutABracketIsItsTemplateName) {
  // Neither name has a bracket, so nothing is cut off and the two are compared as they stand.
  ui::Text* counter = AddPreview("Pan1", "Bus", "0/2");
  MovableController* car = AddCar("Bus", 3, {}, true);
  AddCar("Bus", 3, {}, true);
  LevelObjectsSpawner::FinishCount = 2;
  LevelController::MovableFinished(car);
  EXPECT_EQ(counter->text(), "1/2");
}

TEST_F(LevelControllerTest, LastGoalCarWinsTheLevelOnce) {
  // The win is triggered by the car here and not by the Win helper, so the label must hold the
  // swipe count beforehand. Five swipes give the three stars checked below.
  SetText("LevelSwipe", "5/5");
  MovableController* first = AddCar("Car_1x2(copy) 1", 2, {}, true);
  MovableController* second = AddCar("Car_1x2(copy) 2", 2, {}, false);
  // One car left to count, so the first exit brings the count to zero and wins.
  LevelObjectsSpawner::FinishCount = 1;
  LevelController::MovableFinished(first);
  EXPECT_TRUE(log().Has("Fin Car last Car_1x2(copy) 1"));
  EXPECT_TRUE(GameController::WinStage);
  EXPECT_EQ(PlayerPrefs::GetInt("Lv1", -1), 3);
  EXPECT_EQ(log().Count("ff FinishLevel"), 1);

  // A car that was still leaving when the level was won is removed, and scores nothing.
  Analytics::ClearSentEvents();
  LevelController::MovableFinished(second);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_EQ(log().Count("ff FinishLevel"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Info, "Fin Car last"), 1);
  EXPECT_TRUE(Analytics::SentEvents().empty());
}

TEST_F(LevelControllerTest, AllCarsModeCountsEveryCarOnceEvenWhenReportedTwice) {
  // Neither car is a goal, so the spawner has no goal templates and each car's exit counts.
  MovableController* a = AddCar("A", 2, {});
  AddCar("B", 2, {});
  LevelObjectsSpawner::FinishCount = 2;
  LevelController::MovableFinished(a);
  // The first report took the car out of play, so the second finds it unlisted, logs a warning and
  // leaves the count at 1. Counted twice, it would have reached zero and won with B still parked.
  LevelController::MovableFinished(a);
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 1) << "a second report of the same exit is not counted";
  EXPECT_FALSE(GameController::WinStage);
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "no longer in play"), 1);
}

TEST_F(LevelControllerTest, DuringTheLossAFinishedGoalCarIsCountedButStaysAndDoesNotWin) {
  ui::Text* counter = AddPreview("Pan1", "Car_1x2(copy)", "0/1");
  MovableController* car = AddCar("Car_1x2(copy) 3", 2, {}, true);
  LevelObjectsSpawner::FinishCount = 1;
  // The loss comes first, so the exit below is reported while the lose stage is set.
  LevelController::FailLevel();
  LevelController::MovableFinished(car);
  // The label and the spawner's count part here: the preview moves to 1/1, but FinishCount stays
  // at 1, so the win is not reached.
  EXPECT_EQ(counter->text(), "1/1");
  EXPECT_TRUE(car->gameObject()->activeSelf());
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
  EXPECT_EQ(LevelObjectsSpawner::FinishCount, 1);
  EXPECT_FALSE(GameController::WinStage);
}

// --- Loss -----------------------------------------------------------------------------------

TEST_F(LevelControllerTest, LossPopsTheLosePanelOneSecondLater) {
  LevelController::FailLevel();
  EXPECT_FALSE(UITouchHandler::Enabled);
  EXPECT_TRUE(GameController::LoseStage);
  EXPECT_TRUE(log().Has("ff FailLevel"));
  EXPECT_EQ(ScaleOf("SettingsPanelGame"), 0.0f);
  EXPECT_EQ(Plays("PanelLose"), 0);
  // The panel waits one second: nothing has played after 59 steps, and it has after 61.
  Step(59);
  EXPECT_EQ(Plays("PanelLose"), 0);
  Step(2);
  EXPECT_TRUE(Animator("PanelLose")->GetCurrentAnimatorStateInfo().IsName("NoMoney"));
  EXPECT_EQ(Plays("PanelLose"), 1);

  // Closing the loss runs the pop-in backwards, so the panel leaves the screen.
  Step(30);
  LevelController::FailLevelClose();
  EXPECT_FLOAT_EQ(Animator("PanelLose")->speed(), -1.0f);
  // Half a second of playing backwards brings the panel back to its first frame, where it is fully
  // transparent.
  Step(30);
  EXPECT_FLOAT_EQ(Find("PanelLose")->GetComponent<ui::CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(LevelControllerTest, NoLossAfterAWinAndNoSecondLoss) {
  // Half of a win is enough: once the game controller has finished the level, FailLevel returns
  // without touching input or the lose stage.
  GameController::FinishLevel();
  LevelController::FailLevel();
  EXPECT_TRUE(UITouchHandler::Enabled);
  EXPECT_FALSE(GameController::LoseStage);
  // Seventy steps go past the one-second delay, so a panel that was merely late would be caught.
  Step(70);
  EXPECT_EQ(Plays("PanelLose"), 0);

  UITouchHandler::Enabled = true;
  // Starting another level ends the won state, so a loss is possible again. The steps after it let
  // the delayed work of the level change run out first.
  GameController::SetLevel(1);
  Step(70);
  LevelController::FailLevel();
  // The lose stage is already set, so this call neither logs nor schedules a second panel.
  LevelController::FailLevel();
  Step(70);
  EXPECT_EQ(Plays("PanelLose"), 1);
  EXPECT_EQ(log().Count("ff FailLevel"), 1);
}

// --- Environment --------------------------------------------------------------------------

TEST_F(LevelControllerTest, EnvironmentSwapReplacesTheEnvironmentAndFallsBackToTheDefaultSkin) {
  // The swap has to work both during play and after a win.
  for (bool won : {false, true}) {
    GameController::WinStage = won;
    StoreController::savedData.selectedEnvironmentSkinId = 0;  // a car skin: not an environment
    EnvironmentController* old = LevelController::Environment();
    LevelController::ResetEnvironment();
    // The fallback is written back into the saved selection and not just used for this swap.
    EXPECT_EQ(StoreController::savedData.selectedEnvironmentSkinId, 10);
    EnvironmentController* fresh = LevelController::Environment();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->gameObject()->name(), "EnvSkin(copy)");
    // Asked before another frame runs, so the old environment must already be gone when
    // ResetEnvironment returns.
    EXPECT_FALSE(old->IsAlive());
    Step();
  }
}

TEST_F(LevelControllerTest, FinishPositionIsTheEndPointOfTheRoadEntered) {
  // Each road has a fixed end point, chosen by the road object; whatever is not the bottom, right
  // or top road, null included, gets the left end.
  EXPECT_EQ(LevelController::GetFinishPosition(Find("bottomRoad")), Vector3(0, 0, 0));
  EXPECT_EQ(LevelController::GetFinishPosition(Find("rightRoad")), Vector3(30, 0, 5));
  EXPECT_EQ(LevelController::GetFinishPosition(Find("topRoad")), Vector3(0, 0, 40));
  EXPECT_EQ(LevelController::GetFinishPosition(Find("CarsPanel")), Vector3(-30, 0, 0)) << "any other road: the left end";
  EXPECT_EQ(LevelController::GetFinishPosition(nullptr), Vector3(-30, 0, 0));
}

// --- Exit queue ---------------------------------------------------------------------------

TEST_F(LevelControllerTest, ExitQueue) {
  // The bottom road ends at the origin; the waiting car stands 20 units from it.
  struct Case {
    const char* what;
    // Both lengths enter the nearness limit, and their sum is halved as an integer: (2 + 3) / 2 is
    // 2, so the limit is 2 + 10 = 12 and not 12.5.
    int otherLength, currentLength;
    float otherX;
    bool otherFinishing = true, otherWaiting = false, otherSameRoad = true;
    bool waits;
  };
  // A car waits if another one, leaving by the same road and not itself waiting, has not yet got
  // clear and is near. At 18 the other is 2 ahead and 20 <= 18 + 2 holds; at 17.99 the sum is
  // 19.99 and the way is free. Behind, a gap of 11.99 is near and 12 is not.
  const Case cases[] = {
      {"not yet passed: 20 <= 18 + 2", 2, 2, 18.0f, true, false, true, true},
      {"passed by more than its length", 2, 2, 17.99f, true, false, true, false},
      {"near: 11.99 < 5 / 2 + 10", 2, 3, 31.99f, true, false, true, true},
      {"too far: 12 is not below 12", 2, 3, 32.0f, true, false, true, false},
      {"the other is not leaving", 2, 2, 19.0f, false, false, true, false},
      {"the other waits itself", 2, 2, 19.0f, true, true, true, false},
      {"another road", 2, 2, 19.0f, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the cars of the previous case from the list, or they would be weighed as well.
    LevelObjectsSpawner::movables.clear();
    MovableController* current = AddCar("current", c.currentLength, {20, 0, 0});
    MovableController* other = AddCar("other", c.otherLength, {c.otherX, 0, 0});
    current->SetRoad(Find("bottomRoad"));
    current->SetIsFinishing(true);
    // The asking car's own waiting flag is set in each case and must not affect the answer; the
    // flag of the other car does.
    current->SetIsWaitingForOtherCarToPass(true);
    other->SetRoad(c.otherSameRoad ? Find("bottomRoad") : Find("rightRoad"));
    other->SetIsFinishing(c.otherFinishing);
    other->SetIsWaitingForOtherCarToPass(c.otherWaiting);
    EXPECT_EQ(LevelController::IsOtherFinishingMovableClose(current), c.waits);
  }
}

TEST_F(LevelControllerTest, ExitQueueIgnoresTheCarItselfAndDestroyedCars) {
  // Measured against itself this car would pass each test, with 20 <= 20 + 2 and a gap of 0, so it
  // must be left out by identity.
  MovableController* current = AddCar("current", 2, {20, 0, 0});
  current->SetRoad(Find("bottomRoad"));
  current->SetIsFinishing(true);
  MovableController* gone = AddCar("gone", 2, {19, 0, 0});
  gone->SetRoad(Find("bottomRoad"));
  gone->SetIsFinishing(true);
  // The list still holds the entry after the object is destroyed. Alive, a car at 19 would make
  // the other wait, since 20 <= 19 + 2 and the gap is 1.
  Object::Destroy(gone->gameObject());
  EXPECT_FALSE(LevelController::IsOtherFinishingMovableClose(current));
}

}  // namespace
