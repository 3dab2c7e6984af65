// GameAudioController: every named sound through the pool with the stored
// volume, the sound and vibration switches, the four throttles, the delayed
// horns, the vibration lengths, the component's music and volume push, and
// silence without an audio controller.
#include "game/core/audio/game_audio_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/vibration.h"
#include "tests/game/core/audio/game_audio_fixture.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Time;
using engine::Vibration;
using engine::VibrationCall;
using game_audio_test::GameAudioTest;

// Drives the game's static sound and vibration calls against a real audio controller and checks
// what reaches the pooled sources and the recorded vibrations. The fixture sets the controller up
// with the shipped settings, then moves scaled time to about 1 s, so a first throttled call in a
// test is not refused for coming too early. Tests change stored preferences, make calls, step time
// in small frames and count sources by clip name. Tests that need other audio settings restart the
// engine and set the audio up again. The last test uses the base fixture, where no controller
// exists.
class GameAudioControllerTest : public GameAudioTest {
 protected:
  void SetUp() override {
    GameAudioTest::SetUp();
    StartAudio();
    RunUntil(1.0f);  // past the throttles' first 0.07 s
    // Start-up lines are dropped here, so a later check for an empty log covers just the calls
    // made by the test itself.
    log().Clear();
  }

  /// The lengths of the vibrations recorded so far, in milliseconds.
  static std::vector<int64_t> Vibrations() {
    std::vector<int64_t> out;
    // Other kinds of recorded call are skipped, so an empty result does not prove that nothing was
    // sent; tests that need that read the recorded list directly.
    for (const VibrationCall& call : Vibration::Recorded())
      if (call.kind == VibrationCall::Kind::Milliseconds) out.push_back(call.milliseconds);
    return out;
  }

  /// Sounds started so far (each pooled source counts the clip it last played).
  int Started(const std::string& clip) const {
    // Unlike Playing, this does not ask whether the source is still running, so a delayed sound
    // that started and already ended still shows. A source reused for another clip drops out of
    // the count.
    int n = 0;
    for (AudioSource* s : Sources())
      if (s->clip && s->clip->name() == clip) ++n;
    return n;
  }
};

struct NamedSound {
  const char* method;
  void (*play)();
  const char* clip;
  // The pitch expected on the source: 1 for calls that take no pitch, otherwise the value handed
  // to the call.
  float pitch;
};

// The lambdas capture nothing, so they convert to the plain function pointer in the struct. Their
// pitches differ from 1 and from each other, so a pitch that is dropped or replaced by a fixed
// value fails the comparison.
const NamedSound kNamedSounds[] = {
    {"PlayButtonAudio", &GameAudioController::PlayButtonAudio, "button", 1.0f},
    {"PlayFinishAudio", &GameAudioController::PlayFinishAudio, "finish", 1.0f},
    {"PlayObstacleHitAudio", &GameAudioController::PlayObstacleHitAudio, "obstacle_hit", 1.0f},
    {"PlayDrivingAwayAudio", &GameAudioController::PlayDrivingAwayAudio, "driving_away", 1.0f},
    {"PlayBoomAudio", &GameAudioController::PlayBoomAudio, "boom", 1.0f},
    {"PlayPortalAudio", &GameAudioController::PlayPortalAudio, "portal", 1.0f},
    {"PlayHelicopterAudio", &GameAudioController::PlayHelicopterAudio, "helicopter", 1.0f},
    {"PlayWinAudio", &GameAudioController::PlayWinAudio, "win", 1.0f},
    {"PlayLoseAudio", &GameAudioController::PlayLoseAudio, "lose", 1.0f},
    {"PlayBulldozerAudio", &GameAudioController::PlayBulldozerAudio, "bulldozer", 1.0f},
    {"PlayFireworkAudio", &GameAudioController::PlayFireworkAudio, "firework", 1.0f},
    {"PlayFinalCoinCollect", [] { GameAudioController::PlayFinalCoinCollect(1.3f); }, "final_coin_collect", 1.3f},
    {"PlayBounceSpawn", [] { GameAudioController::PlayBounceSpawn(0.8f); }, "bounce_spawn", 0.8f},
    {"PlayBounceHide", [] { GameAudioController::PlayBounceHide(1.1f); }, "bounce_hide", 1.1f},
};

// --- Sounds ----------------------------------------------------------------------------------

TEST_F(GameAudioControllerTest, EveryNamedSoundPlaysItsClipOnAPooledSourceAtTheStoredVolume) {
  GameSettingsPrefs::Set<float>("volume", 0.6f);
  for (const NamedSound& sound : kNamedSounds) {
    SCOPED_TRACE(sound.method);
    // Stops the previous entry's sound, which could still be running and would break the count of
    // one below. Time does not need to move between entries, because each throttled sound occurs
    // once in the table and has its own stamp.
    AudioController::ReleaseSounds();
    sound.play();
    AudioSource* source = PlayingSource(sound.clip);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(PlayingCount(), 1);
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_FLOAT_EQ(source->pitch, sound.pitch);
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->gameObject(), holder) << "a source of the controller's pool";
  }
  EXPECT_TRUE(log().Lines().empty());
}

// The calls come at about 1.0 s with a delay of 0.1 s, so the horn is due near 1.1 s. The checks
// at 1.08 and 1.12 s stand two 10 ms frames to either side of that, which leaves room for
// rounding.
TEST_F(GameAudioControllerTest, HornsFollowAfterATenthOfASecondOfScaledTime) {
  GameAudioController::PlayHornShortAudio();
  EXPECT_EQ(Playing("obstacle_hit"), 1) << "the hit sounds at once";
  EXPECT_EQ(Started("horn_short"), 0);
  RunUntil(1.08f);
  EXPECT_EQ(Started("horn_short"), 0);
  RunUntil(1.12f);
  EXPECT_EQ(Playing("horn_short"), 1);

  // Clears the hit and the short horn, so that the count of zero after the next call speaks for
  // the long horn alone.
  AudioController::ReleaseSounds();
  GameAudioController::PlayHornLongAudio();
  EXPECT_EQ(PlayingCount(), 0) << "the long horn comes alone, and later";
  Time::SetTimeScale(0.0f);
  // Frames still run here while scaled time stands still; a delay counted in frames or in real
  // time could run out during them.
  Step(30);
  EXPECT_EQ(Started("horn_long"), 0) << "the delay runs in scaled time";
  Time::SetTimeScale(1.0f);
  Step(8);
  EXPECT_EQ(Playing("horn_long"), 1);
  EXPECT_EQ(PlayingCount(), 1);
}

TEST_F(GameAudioControllerTest, VolumeZeroSilencesEverySoundButNotTheVibrations) {
  GameSettingsPrefs::Set<float>("volume", 0.0f);
  EXPECT_FALSE(GameAudioController::SoundEnabled());
  for (const NamedSound& sound : kNamedSounds) sound.play();
  GameAudioController::PlayHornShortAudio();
  GameAudioController::PlayHornLongAudio();
  // Gives both horns time to pass their 0.1 s delay; a check made at once would find silence even
  // if they were still going to sound.
  RunUntil(1.5f);
  EXPECT_EQ(PlayingCount(), 0);
  GameAudioController::VibrateShort();
  GameAudioController::VibrateLevelFinish();
  GameAudioController::VibrateBoom();
  EXPECT_EQ(Vibrations().size(), 3u);
}

TEST_F(GameAudioControllerTest, TheSettingsAudioSwitchSilencesTheNamedSoundsToo) {
  // The fixture has already set up a controller with the shipped settings, so a changed copy needs
  // a new engine, with the audio module, preferences and controller stood up again in that order.
  Restart();
  engine::InstallAudio(engine());
  GameSettingsPrefs::Reload();
  StartAudio(Edited([](AudioSettings& s) { s.isAudioEnabled = false; }));
  // Without this wait the three throttled sounds would be silent because of the early-time
  // throttle, and the test would pass for the wrong reason.
  RunUntil(1.0f);
  for (const NamedSound& sound : kNamedSounds) sound.play();
  EXPECT_EQ(PlayingCount(), 0);
  GameAudioController::VibrateLevelFinish();
  EXPECT_EQ(Vibrations().size(), 1u);
}

// --- Throttles ----------------------------------------------------------------------------------

struct Throttled {
  const char* method;
  void (*play)();
  const char* clip;
};

const Throttled kThrottled[] = {
    {"PlayFinalCoinCollect", [] { GameAudioController::PlayFinalCoinCollect(1.0f); }, "final_coin_collect"},
    {"PlayBounceSpawn", [] { GameAudioController::PlayBounceSpawn(1.0f); }, "bounce_spawn"},
    {"PlayBounceHide", [] { GameAudioController::PlayBounceHide(1.0f); }, "bounce_hide"},
};

TEST_F(GameAudioControllerTest, AThrottledSoundIgnoresCallsWithinSeventyMillisecondsOfTheLastOneItPlayed) {
  for (const Throttled& sound : kThrottled) {
    SCOPED_TRACE(sound.method);
    // Times are taken relative to now because each pass of the loop moves the clock on by more
    // than half a second.
    const float start = Time::time() + 0.5f;
    RunUntil(start);
    sound.play();
    RunUntil(start + 0.05f);
    sound.play();
    EXPECT_EQ(Playing(sound.clip), 1) << "0.05 s after the first";
    // The refused call at 0.05 s must leave the stamp alone. Measured from the first call the gap
    // is 0.08 s and the sound plays; measured from the refused one it would be 0.03 s and the
    // sound would be dropped.
    RunUntil(start + 0.08f);
    sound.play();
    EXPECT_EQ(Playing(sound.clip), 2) << "0.08 s after the first";
  }
}

TEST_F(GameAudioControllerTest, EachThrottleHasItsOwnStamp) {
  for (const Throttled& sound : kThrottled) {
    sound.play();
    // The three calls fall within about 0.02 s, so a stamp shared between them would let the first
    // through and refuse the other two.
    Step(1, 0.01f);
  }
  for (const Throttled& sound : kThrottled) EXPECT_EQ(Playing(sound.clip), 1) << sound.method;
}

TEST_F(GameAudioControllerTest, ACallWithSoundOffStampsNothing) {
  GameSettingsPrefs::Set<float>("volume", 0.0f);
  GameAudioController::PlayBounceSpawn(1.0f);
  GameSettingsPrefs::Set<float>("volume", 1.0f);
  // The second call comes 0.03 s after the silent one, well inside the 0.07 s window, so it can
  // sound only if the silent call left no stamp.
  RunUntil(Time::time() + 0.03f);
  GameAudioController::PlayBounceSpawn(1.0f);
  EXPECT_EQ(Playing("bounce_spawn"), 1);
}

// Here the stamp is written before the vibration switch is read, the reverse of the sounds, where
// a call made with sound off leaves no stamp. Swapping the two steps in either place changes which
// later calls get through.
TEST_F(GameAudioControllerTest, VibrateShortStampsEvenWhileVibrationIsOff) {
  const float start = Time::time();
  GameSettingsPrefs::Set<bool>("vibration", false);
  GameAudioController::VibrateShort();
  GameSettingsPrefs::Set<bool>("vibration", true);
  RunUntil(start + 0.05f);
  GameAudioController::VibrateShort();
  EXPECT_TRUE(Vibrations().empty()) << "blocked by the call made while vibration was off";
  RunUntil(start + 0.08f);
  GameAudioController::VibrateShort();
  EXPECT_EQ(Vibrations().size(), 1u);
  // The call at 0.08 s went through and moved the stamp, so this one is 0.02 s after it and is
  // refused, although it is 0.1 s after the first.
  RunUntil(start + 0.1f);
  GameAudioController::VibrateShort();
  EXPECT_EQ(Vibrations().size(), 1u);
}

TEST_F(GameAudioControllerTest, TheFirstSeventyMillisecondsOfGameTimeAreIgnoredAfterEveryStart) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Restart();  // the stamps of the earlier run (near t = 1) must not block the new one
    engine::InstallAudio(engine());
    GameSettingsPrefs::Reload();
    StartAudio();
    RunUntil(0.03f);
    GameAudioController::PlayBounceSpawn(1.0f);
    GameAudioController::PlayBounceHide(1.0f);
    GameAudioController::PlayFinalCoinCollect(1.0f);
    GameAudioController::VibrateShort();
    EXPECT_EQ(PlayingCount(), 0);
    EXPECT_TRUE(Vibrations().empty());
    // A stamp kept from the first pass would be about 0.12, so in the second pass the difference
    // here would be near 0 and all four calls would be refused. Both passes succeed because a
    // restart resets the stamps.
    RunUntil(0.12f);
    GameAudioController::PlayBounceSpawn(1.0f);
    GameAudioController::PlayBounceHide(1.0f);
    GameAudioController::PlayFinalCoinCollect(1.0f);
    GameAudioController::VibrateShort();
    EXPECT_EQ(PlayingCount(), 3);
    EXPECT_EQ(Vibrations().size(), 1u);
    RunUntil(1.0f);
  }
}

// --- Vibrations ----------------------------------------------------------------------------------

TEST_F(GameAudioControllerTest, VibrationsSendTheirLengthsToTheVibrator) {
  // The expected lengths are read from the shipped settings, so a change to that data does not
  // break the test.
  const AudioSettings::Vibrations& v = Shipped()->vibrations;
  struct Case {
    const char* method;
    void (*vibrate)();
    int64_t milliseconds;
  };
  const Case cases[] = {
      {"VibrateShort", &GameAudioController::VibrateShort, v.shortVibration},
      {"VibrateLevelFinish", &GameAudioController::VibrateLevelFinish, v.longVibration},
      {"VibrateBoom", &GameAudioController::VibrateBoom, v.boomVibration},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    Vibration::ClearRecorded();
    c.vibrate();
    EXPECT_EQ(Vibrations(), std::vector<int64_t>{c.milliseconds});
  }
  Vibration::ClearRecorded();
  GameAudioController::VibrateLevelFinish();
  // A gap of 0.01 s would block a second short vibration, but both of these must be recorded.
  Step(1, 0.01f);
  GameAudioController::VibrateLevelFinish();
  EXPECT_EQ(Vibrations().size(), 2u) << "only VibrateShort is throttled";
}

TEST_F(GameAudioControllerTest, NoVibrationWhenThePlayerOrTheSettingsTurnItOff) {
  struct Case {
    bool stored;
    bool allowed;
  };
  // The combination with both switches on is left out because the other vibration tests run with
  // it.
  const Case cases[] = {{false, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << c.stored << " allowed " << c.allowed);
    Restart();
    engine::InstallAudio(engine());
    GameSettingsPrefs::Reload();
    StartAudio(Edited([&](AudioSettings& s) { s.isVibrationEnabled = c.allowed; }));
    GameSettingsPrefs::Set<bool>("vibration", c.stored);
    // This query reports the player's stored choice alone: with stored true and allowed false it
    // still answers true, although the calls below send nothing.
    EXPECT_EQ(GameAudioController::VibrationEnabled(), c.stored);
    RunUntil(1.0f);
    GameAudioController::VibrateShort();
    GameAudioController::VibrateLevelFinish();
    GameAudioController::VibrateBoom();
    EXPECT_TRUE(Vibration::Recorded().empty());
  }
}

// --- The component -----------------------------------------------------------------------------------

TEST_F(GameAudioControllerTest, TheComponentStartsMusicAtCreationAndPushesTheVolumeBeforeItsFirstFrame) {
  GameSettingsPrefs::Set<float>("volume", 0.4f);
  AudioController::PlaySound(Shipped()->sounds.boom);
  AudioSource* boom = PlayingSource("boom");
  ASSERT_NE(boom, nullptr);
  // A value unlike the stored 0.4 makes the later push visible; without it the sound might already
  // hold the expected volume.
  boom->volume = 0.9f;

  GameObject* scene = GameObject::Create("GameAudio");
  auto* component = scene->AddComponent<GameAudioController>();
  // No frame has run yet, so the instance and the music checked next must both come from the
  // creation callback inside AddComponent.
  EXPECT_EQ(GameAudioController::instance.Get(), component);
  AudioSource* music = PlayingSource("music_loop");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop);
  music->volume = 0.1f;
  Step(1);
  EXPECT_FLOAT_EQ(boom->volume, 0.4f);
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
}

// --- No audio module --------------------------------------------------------------------------------

TEST_F(GameAudioTest, WithoutAnAudioControllerTheNamedCallsDoNothingAndLogNothing) {
  RunUntil(1.0f);
  GameObject::Create("GameAudio")->AddComponent<GameAudioController>();
  Step(1);
  for (const NamedSound& sound : kNamedSounds) sound.play();
  GameAudioController::PlayHornShortAudio();
  GameAudioController::PlayHornLongAudio();
  GameAudioController::VibrateShort();
  GameAudioController::VibrateLevelFinish();
  GameAudioController::VibrateBoom();
  RunUntil(1.5f);
  EXPECT_TRUE(log().Lines().empty());
  EXPECT_TRUE(Vibration::Recorded().empty());
  // Looks at the engine's whole list of active sources. No holder object exists in this test, so
  // the fixture's own counters would report zero whatever happened.
  EXPECT_TRUE(engine::AudioSource::activeSources().empty());
}

}  // namespace
