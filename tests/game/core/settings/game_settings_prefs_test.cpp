// Tests of the typed settings store: defaults, stored texts, values across an
// app restart, the unknown-key log line, unreadable stored texts and misuse.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "game/core/settings/game_settings_prefs.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

constexpr const char* kUnknownKey = "[GameSettings]: Unknown setting key!";

// The store is static and keeps its values in memory, separate from PlayerPrefs. The fixture
// therefore resets it around each test, and the helpers look at either side: Stored reads the
// saved text, and the error counters read the log.
class GameSettingsPrefsTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        GameSettingsPrefs::Reload();  // a fresh data folder: load again at the first use
    }
    // Forgets the values in memory, so none of them leak into whatever uses the store next.
    void TearDown() override
    {
        GameSettingsPrefs::Reload();
        EngineTest::TearDown();
    }
    // The app quits and starts again on the same data folder.
    void RestartApp()
    {
        // Restarting the engine alone would leave the static store's values in memory, and the
        // test would read those and not the saved ones.
        Restart();
        GameSettingsPrefs::Reload();
    }
    static std::string Stored(const std::string& name) { return PlayerPrefs::GetString("settings_" + name, "<none>"); }
    // Each line contains the empty text, so this counts all error lines.
    int ErrorLines() { return CountErrors(""); }
    int CountErrors(const std::string& fragment) { return log().CountContaining(LogLevel::Error, fragment); }
};

TEST_F(GameSettingsPrefsTest, FirstRunGivesEveryDefault)
{
    EXPECT_EQ(GameSettingsPrefs::Get<int>("current_level_id"), 0);
    EXPECT_EQ(GameSettingsPrefs::Get<int>("actual_level_id"), 0);
    EXPECT_EQ(GameSettingsPrefs::Get<int>("car_skin_id"), 0);
    // The one integer default that is not zero, which makes this setting useful for telling a
    // default from a plain zero.
    EXPECT_EQ(GameSettingsPrefs::Get<int>("environment_skin_id"), 9);
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id"), 0);
    EXPECT_EQ(GameSettingsPrefs::Get<int>("keys_count_id"), 0);
    EXPECT_EQ(GameSettingsPrefs::Get<int>("last_key_pickup_level_id"), 0);
    EXPECT_EQ(GameSettingsPrefs::Get<float>("volume"), 1.0f);
    EXPECT_TRUE(GameSettingsPrefs::Get<bool>("vibration"));
    EXPECT_FALSE(GameSettingsPrefs::Get<bool>("no_ads"));
    EXPECT_EQ(ErrorLines(), 0);
    // Loading writes nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("settings_environment_skin_id"));
}

TEST_F(GameSettingsPrefsTest, SetStoresTheInvariantTextAndSurvivesARestart)
{
    GameSettingsPrefs::Set("coins_count_id", 250);
    GameSettingsPrefs::Set("environment_skin_id", -3);
    GameSettingsPrefs::Set("vibration", false);
    GameSettingsPrefs::Set("no_ads", true);
    GameSettingsPrefs::Set("volume", 0.5f);

    EXPECT_EQ(Stored("coins_count_id"), "250");
    // GetInt falls back to its -1 because the entry was saved as text.
    EXPECT_EQ(PlayerPrefs::GetInt("settings_coins_count_id", -1), -1);  // a text entry, not an int
    EXPECT_EQ(Stored("environment_skin_id"), "-3");
    // Booleans are written with a capital letter, though reading ignores the case.
    EXPECT_EQ(Stored("vibration"), "False");
    EXPECT_EQ(Stored("no_ads"), "True");
    EXPECT_EQ(Stored("volume"), "0.5");

    RestartApp();
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id"), 250);
    EXPECT_EQ(GameSettingsPrefs::Get<int>("environment_skin_id"), -3);
    EXPECT_FALSE(GameSettingsPrefs::Get<bool>("vibration"));
    EXPECT_TRUE(GameSettingsPrefs::Get<bool>("no_ads"));
    // 0.5 has an exact binary form, so the value can be compared without a tolerance after its
    // trip through text.
    EXPECT_EQ(GameSettingsPrefs::Get<float>("volume"), 0.5f);
    EXPECT_EQ(GameSettingsPrefs::Get<int>("current_level_id"), 0);
}

TEST_F(GameSettingsPrefsTest, FloatTextsAreShortest)
{
    struct Row {
        float value;
        const char* text;
    };
    // Whole numbers lose their decimal point. 0.1f is really slightly more than 0.1, yet the text
    // must be the shortest that stands for that float.
    for (Row row : {Row{1.0f, "1"}, Row{0.0f, "0"}, Row{0.5f, "0.5"}, Row{0.1f, "0.1"}, Row{-2.25f, "-2.25"}}) {
        GameSettingsPrefs::Set("volume", row.value);
        EXPECT_EQ(Stored("volume"), row.text);
    }
}

TEST_F(GameSettingsPrefsTest, ReadsAreFromMemoryAndSetWritesThrough)
{
    GameSettingsPrefs::Set("coins_count_id", 5);
    PlayerPrefs::SetString("settings_coins_count_id", "77");  // behind the store's back
    // The form without a second argument answers from memory and does not notice the changed
    // entry.
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id"), 5);
    // The loading form reads the stored text now.
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id", 0), 77);
    RestartApp();
    // The restart loads from PlayerPrefs, where 77 replaced the 5.
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id"), 77);
}

TEST_F(GameSettingsPrefsTest, LoadingFormGivesTheMemoryValueForAnEmptyText)
{
    GameSettingsPrefs::Set("coins_count_id", 12);
    PlayerPrefs::SetString("settings_coins_count_id", "");
    // The second argument is not used as a fallback here: the result is the 12 in memory, not the
    // 0 passed in. The same holds below, where the entry is missing altogether.
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id", 0), 12);
    PlayerPrefs::DeleteKey("settings_coins_count_id");
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id", 0), 12);
}

TEST_F(GameSettingsPrefsTest, FirstUseBySetLoadsEverythingFirst)
{
    // Written before the store's first use, since SetUp left it unloaded.
    PlayerPrefs::SetString("settings_volume", "1");
    PlayerPrefs::SetString("settings_coins_count_id", "40");
    // This Set has to load all settings before it stores its own. A load coming afterwards could
    // bring the old volume back, and no load at all would lose the 40 coins.
    GameSettingsPrefs::Set("volume", 0.0f);
    EXPECT_EQ(Stored("volume"), "0");
    EXPECT_EQ(GameSettingsPrefs::Get<float>("volume"), 0.0f);
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id"), 40);
}

TEST_F(GameSettingsPrefsTest, EmptyStoredTextReadsAsTheDefaultAtTheNextStart)
{
    GameSettingsPrefs::Set("environment_skin_id", 3);
    PlayerPrefs::SetString("settings_environment_skin_id", "");
    RestartApp();
    // With memory gone after the restart, an empty text gives the default 9 and not the 3 that was
    // set before.
    EXPECT_EQ(GameSettingsPrefs::Get<int>("environment_skin_id"), 9);
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(GameSettingsPrefsTest, UnknownKeyLogsTheErrorAndChangesNothing)
{
    GameSettingsPrefs::Set("coins", 5);
    EXPECT_EQ(log().Count(kUnknownKey), 1);
    EXPECT_EQ(CountErrors(kUnknownKey), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("settings_coins"));

    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins"), 0);
    EXPECT_FALSE(GameSettingsPrefs::Get<bool>("coins"));
    EXPECT_EQ(GameSettingsPrefs::Get<float>("coins"), 0.0f);
    // An unknown key gives the zero of the type, not the 7 passed as the second argument.
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins", 7), 0);
    // One line from the Set and one from each of the four reads.
    EXPECT_EQ(log().Count(kUnknownKey), 5);
    EXPECT_EQ(ErrorLines(), 5);
}

TEST_F(GameSettingsPrefsTest, UnreadableStoredTextLogsOnceAndLoadsTheDefault)
{
    struct Row {
        const char* name;
        const char* text;
    };
    // The rows cover a word, a fraction for an integer, a number beyond the int limit of
    // 2147483647 and a space inside a number. "nan" and "inf" are refused although common float
    // parsers accept them, and "1" does not count as a boolean.
    const Row rows[] = {
        {"coins_count_id", "abc"},  {"coins_count_id", "12.5"}, {"coins_count_id", "99999999999"},
        {"environment_skin_id", "9 9"}, {"volume", "abc"},       {"volume", "nan"},
        {"volume", "inf"},          {"vibration", "yes"},       {"vibration", "1"},
        {"no_ads", " "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " = \"" + row.text + "\"");
        GameSettingsPrefs::Reload();  // the next use is the first of a run
        // Removes the entry of the row before, so each row has just one unreadable text.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(std::string("settings_") + row.name, row.text);
        PlayerPrefs::SetString("settings_current_level_id", "4");  // another setting, readable
        log().Clear();
        // Asking for any setting loads them all, so this read of a good setting is what brings up
        // the error about the bad one.
        EXPECT_EQ(GameSettingsPrefs::Get<int>("current_level_id"), 4);
        // For the first row the fragment is "abc" of setting "coins_count_id", quotes included.
        EXPECT_EQ(CountErrors(std::string("\"") + row.text + "\" of setting \"" + row.name + "\""), 1);
        EXPECT_EQ(ErrorLines(), 1);
        // The bad setting falls back to its default and the others are not disturbed.
        EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id"), 0);
        EXPECT_EQ(GameSettingsPrefs::Get<int>("environment_skin_id"), 9);
        EXPECT_EQ(GameSettingsPrefs::Get<float>("volume"), 1.0f);
        EXPECT_TRUE(GameSettingsPrefs::Get<bool>("vibration"));
        EXPECT_FALSE(GameSettingsPrefs::Get<bool>("no_ads"));
    }
}

TEST_F(GameSettingsPrefsTest, StoredTextsAreReadLeniently)
{
    // A comma works as the decimal mark. The rows below add outer spaces, a leading plus and other
    // letter cases.
    PlayerPrefs::SetString("settings_volume", "0,5");
    PlayerPrefs::SetString("settings_coins_count_id", " +42 ");
    PlayerPrefs::SetString("settings_vibration", "false");
    PlayerPrefs::SetString("settings_no_ads", "TRUE");
    PlayerPrefs::SetString("settings_environment_skin_id", "-1");
    EXPECT_EQ(GameSettingsPrefs::Get<float>("volume"), 0.5f);
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id"), 42);
    EXPECT_FALSE(GameSettingsPrefs::Get<bool>("vibration"));
    EXPECT_TRUE(GameSettingsPrefs::Get<bool>("no_ads"));
    EXPECT_EQ(GameSettingsPrefs::Get<int>("environment_skin_id"), -1);
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(GameSettingsPrefsTest, ValueOfTheWrongTypeIsRefusedAndReadsStaySound)
{
    // The type comes from the argument, so the literal 1 asks for an int setting and is not
    // converted to 1.0f.
    GameSettingsPrefs::Set("volume", 1);  // an int for a float setting
    EXPECT_EQ(CountErrors("[GameSettings]: Setting \"volume\" holds a float, not an int"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("settings_volume"));
    EXPECT_EQ(GameSettingsPrefs::Get<float>("volume"), 1.0f);

    // A read with the wrong type logs an error and gives the zero of the type asked for. In the
    // next line that is false, even though true was passed.
    EXPECT_EQ(GameSettingsPrefs::Get<int>("volume"), 0);
    EXPECT_FALSE(GameSettingsPrefs::Get<bool>("coins_count_id", true));
    EXPECT_EQ(ErrorLines(), 3);
}

TEST_F(GameSettingsPrefsTest, SetSurvivesAKillAfterFocusLoss)
{
    GameSettingsPrefs::Set("coins_count_id", 90);
    // Losing focus must write the preferences to disk, because nothing else in this test does so
    // before the simulated kill.
    engine().SetApplicationFocus(false);
    // The process dies without quitting: only what reached the disk is left.
    PlayerPrefs::Reload();
    // The store's own memory must go too, or the 90 could come from there and prove nothing about
    // the disk.
    GameSettingsPrefs::Reload();
    EXPECT_EQ(GameSettingsPrefs::Get<int>("coins_count_id"), 90);
}

}  // namespace
