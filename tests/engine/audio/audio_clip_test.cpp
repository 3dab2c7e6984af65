// Clips by name: the game's committed sounds, missing and broken files, and
// a source whose clip a scene file names.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/audio/audio_fixture.h"

using namespace engine;
using audio_test::AudioTest;

namespace {

// Loads clips by asset name and checks their format, their length and what is logged when loading
// fails. The first tests read the game's own sounds from the normal asset root. The later ones
// point the asset database at a temporary directory, write small files there and load them, once
// directly and once through a scene. That root is shared by the whole process, so the fixture has
// to set it back after each test.
TEST_F(AudioTest, EveryGameSoundLoadsByNameAsAShortMonoClip) {
  const char* names[] = {"finish",   "obstacle_hit", "driving_away", "final_coin_collect", "bounce_spawn", "bounce_hide",
                         "button",   "horn_short",   "horn_long",    "boom",               "portal",       "helicopter",
                         "win",      "lose",         "bulldozer",    "firework"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    AudioClip* clip = AudioClip::Load(std::string("sounds/") + name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_GT(clip->length(), 0.04f);
    EXPECT_LT(clip->length(), 2.0f);
    EXPECT_EQ(AudioClip::Load(std::string("sounds/") + name), clip) << "loaded once and shared";
  }
  // The music is checked apart from the effects because its 8 s break their two-second limit.
  AudioClip* music = AudioClip::Load("sounds/music_loop");
  ASSERT_NE(music, nullptr);
  EXPECT_NEAR(music->length(), 8.0f, 1e-3f);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
}

TEST_F(AudioTest, AMissingClipLogsAnErrorAndGivesNull) {
  EXPECT_EQ(AudioClip::Load("sounds/no_such_sound"), nullptr);
  // The single error quotes the name as the caller gave it.
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "\"sounds/no_such_sound\""), 1);
}

class ClipFileTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    assets_ = std::make_unique<testing_support::TempDir>();
    AssetDatabase::SetRoot(assets_->path());
    std::filesystem::create_directories(assets_->path() / "sounds");
    std::filesystem::create_directories(assets_->path() / "scenes");
  }
  // The root goes back to the real assets before the fixture lets go of its directory, so later
  // tests find the game's sounds again.
  void TearDown() override {
    AudioTest::TearDown();
    AssetDatabase::SetRoot(CARPARK_ASSET_DIR);
  }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps the bytes as they are. The temporary stream closes at the end of the
    // statement, so the file is complete before anything loads it.
    std::ofstream(assets_->path() / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::unique_ptr<testing_support::TempDir> assets_;
};

TEST_F(ClipFileTest, ABrokenFileLogsItsNameAndReasonAndGivesNull) {
  // The file opens with a proper RIFF tag but carries another form type, so the loader has to look
  // past the first four bytes to refuse it.
  Write("sounds/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '});
  EXPECT_EQ(AudioClip::Load("sounds/broken"), nullptr);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "broken.wav: not a RIFF/WAVE file"), 1);
}

TEST_F(ClipFileTest, ASceneSourceFindsItsClipByName) {
  std::vector<float> tone(11025, 0.25f);  // 0.5 s at 22050 Hz
  Write("sounds/tone.wav", WavFile::Encode16(tone, 1, 22050));
  std::ofstream(assets_->path() / "scenes/speaker.json") << R"({"objects": [
    {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sounds/tone", "volume": 0.5,
      "pitch": 2.0, "loop": false, "playOnAwake": true}]}]})";
  ASSERT_TRUE(SceneManager::LoadSceneNow("speaker"));
  auto* s = GameObject::Find("Speaker")->GetComponent<AudioSource>();
  ASSERT_NE(s->clip, nullptr);
  EXPECT_NEAR(s->clip->length(), 0.5f, 1e-4f);
  EXPECT_TRUE(s->isPlaying()) << "played on awake";
  // 14 frames are 0.233 s and 16 are 0.267 s. The end at 0.25 s lies between them, so the checks
  // do not depend on rounding at exactly 15 frames.
  Step(14);
  EXPECT_TRUE(s->isPlaying());
  Step(2);
  EXPECT_FALSE(s->isPlaying()) << "0.5 s at pitch 2 ends after 0.25 s";
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
}

}  // namespace
