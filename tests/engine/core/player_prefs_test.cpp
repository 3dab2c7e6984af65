// The key-value store: persistence across a restart, defaults, a corrupt file.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Values written by the tests go to memory first and reach the file on Save, at shutdown or when
// focus is lost. Reload drops the memory copy, so a value read after it must have come from the
// file; most tests use it to stand for a restart or a crash. The fixture supplies the engine, the
// log and the data folder.
class PlayerPrefsTest : public testing_support::EngineTest {};

TEST_F(PlayerPrefsTest, ValuesPersistAcrossARestartOnlyOnceSaved) {
  PlayerPrefs::SetInt("Lv1", 3);
  PlayerPrefs::SetFloat("c_y", 0.5f);
  PlayerPrefs::SetString("settings_volume", "0.75");
  EXPECT_EQ(PlayerPrefs::GetInt("Lv1"), 3) << "writes reach memory at once";
  Restart();  // the engine saves at shutdown
  EXPECT_EQ(PlayerPrefs::GetInt("Lv1"), 3);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("c_y"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("settings_volume"), "0.75");

  PlayerPrefs::SetInt("Lv2", 1);
  PlayerPrefs::Reload();  // a crash before saving: the unsaved write is lost, nothing else
  EXPECT_FALSE(PlayerPrefs::HasKey("Lv2"));
  EXPECT_EQ(PlayerPrefs::GetInt("Lv1"), 3);
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesGiveTheCallersDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("nothing", 5), 5);
  PlayerPrefs::SetString("s", "text");
  // The key exists but holds text, so the caller's default is returned instead of a converted
  // number.
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("s", 2.0f), 2.0f);
  PlayerPrefs::DeleteKey("s");
  EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, FocusLossSaves) {
  PlayerPrefs::SetInt("Bonus1", 2);
  engine().SetApplicationFocus(false);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("Bonus1"), 2);
}

TEST_F(PlayerPrefsTest, ACorruptFileLogsOneErrorIsMovedAsideAndTheStoreStartsEmpty) {
  // In turn: broken syntax, an empty file, an entry of the wrong type, and valid JSON whose top
  // level is not an object.
  for (const char* content : {"{not json", "", "{\"entries\": {\"a\": {\"int\": \"x\"}}}", "[1, 2]"}) {
    // Forgets the values of the previous round; otherwise GetInt below would answer from memory
    // and not read the bad file.
    PlayerPrefs::Reload();
    std::filesystem::remove(PlayerPrefs::FilePath());
    { std::ofstream(PlayerPrefs::FilePath()) << content; }
    // The stream's block has closed the file by now. The store reads it on the next access, so the
    // error is logged after this clear.
    log().Clear();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7) << content;
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "corrupt"), 1) << content;
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath())) << "moved aside, not overwritten";
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "a fresh file works after the bad one";
  }
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dataDir()))
    aside += e.path().filename().string().find(".corrupt") != std::string::npos;
  // Four files can only remain if each gets its own name; a shared one would keep just the last.
  EXPECT_EQ(aside, 4) << "every unreadable file is kept";
}

TEST_F(PlayerPrefsTest, SaveReplacesTheFileAtomically) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("a", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  // The second save also had an existing file to replace, and it must leave no temporary one
  // behind.
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath().string() + ".tmp"));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

}  // namespace
