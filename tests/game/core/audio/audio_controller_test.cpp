// AudioController: set-up and its refusals, the source pool, volumes, the
// audio settings' switches, music and the scene's own music object, the
// handles of Smart plays and dedicated sources, and clips loaded by file.
#include "game/core/audio/audio_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/audio/audio_case.h"
#include "game/core/audio/audio_case_custom.h"
#include "tests/game/core/audio/game_audio_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::LogLevel;
using game_audio_test::GameAudioTest;

using AudioControllerTest = GameAudioTest;

// The error expected when the controller is set up without settings. It has to follow the
// controller's own wording.
constexpr const char* kMissingSettings =
    "[AudioController]: Audio Settings is NULL! Please assign audio settings scriptable on Audio Controller script.";

// --- Shipped data ----------------------------------------------------------------------

TEST_F(AudioControllerTest, ShippedSettingsNameEverySoundFileAndUsableVibrationLengths) {
  AudioSettings* settings = Shipped();
  ASSERT_NE(settings, nullptr);
  const AudioSettings::Sounds& s = settings->sounds;
  // Pairs each settings field with the file it should hold, so that two swapped clips are caught
  // as well as a missing one.
  const std::pair<AudioClip*, const char*> clips[] = {
      {s.finishAudioClip, "finish"},         {s.obstacleHitAudioClip, "obstacle_hit"},
      {s.drivingAwayAudioClip, "driving_away"}, {s.finalCoinCollectClip, "final_coin_collect"},
      {s.bounceSpawnAudioClip, "bounce_spawn"}, {s.bounceHideAudioClip, "bounce_hide"},
      {s.buttonAudioClip, "button"},         {s.hornShort, "horn_short"},
      {s.hornLong, "horn_long"},             {s.boom, "boom"},
      {s.portal, "portal"},                  {s.helicopter, "helicopter"},
      {s.win, "win"},                        {s.lose, "lose"},
      {s.bulldozer, "bulldozer"},            {s.firework, "firework"},
  };
  for (const auto& [clip, name] : clips) {
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.0f) << name;
  }
  // The size is checked with ASSERT because the lines below index the first element.
  ASSERT_EQ(settings->musicAudioClips.size(), 1u);
  ASSERT_NE(settings->musicAudioClips[0], nullptr);
  EXPECT_EQ(settings->musicAudioClips[0]->name(), "music_loop");
  EXPECT_TRUE(settings->isMusicEnabled && settings->isAudioEnabled && settings->isVibrationEnabled);
  EXPECT_GT(settings->vibrations.shortVibration, 0);
  // The long vibration must last longer than the short one, which is itself above 0.
  EXPECT_GT(settings->vibrations.longVibration, settings->vibrations.shortVibration);
  EXPECT_GT(settings->vibrations.boomVibration, 0);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
}

// --- Set-up -------------------------------------------------------------------------------

TEST_F(AudioControllerTest, SetUpMakesFourFlatSoundSourcesAtTheStoredVolume) {
  // Stored before the set-up because the sources take their volume from the preference when they
  // are created.
  GameSettingsPrefs::Set<float>("volume", 0.7f);
  StartAudio();
  ASSERT_EQ(AudioController::Instance()->TargetObject(), holder);
  // The id counter equals the number of sources made so far, so it moves on when the pool grows or
  // a dedicated source is added.
  EXPECT_EQ(AudioController::Instance()->LastSourceID(), AudioController::AUDIO_SOURCES_AMOUNT);
  auto sources = Sources();
  ASSERT_EQ(sources.size(), 4u);
  for (AudioSource* s : sources) {
    EXPECT_FALSE(s->loop);
    EXPECT_EQ(s->clip, nullptr);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_FLOAT_EQ(s->pitch, 1.0f);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.0f);
    EXPECT_FALSE(s->mute);
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_FALSE(s->isPlaying());
  }
  EXPECT_TRUE(log().Lines().empty());
}

TEST_F(AudioControllerTest, ASecondSetUpIsRefusedAndTheFirstControllerKeepsPlaying) {
  StartAudio();
  AudioController* first = AudioController::Instance();
  GameObject* other = GameObject::Create("Other");
  // No handle to the second controller is kept here, so the checks below show that the refused one
  // neither replaced the first nor left sources behind.
  std::make_shared<AudioController>()->Init(Shipped(), other);
  EXPECT_EQ(log().Count("[Audio Controller]: Module already exists!"), 1);
  EXPECT_EQ(log().Lines().back().level, LogLevel::Info);
  EXPECT_EQ(AudioController::Instance(), first);
  EXPECT_EQ(other->GetComponent<AudioSource>(), nullptr) << "the refused set-up creates no sources";
  // Plays a real clip to show that the first controller still works and not merely that its
  // pointer is unchanged.
  AudioController::PlaySound(Shipped()->sounds.boom);
  EXPECT_EQ(Playing("boom"), 1);
}

TEST_F(AudioControllerTest, AfterAnEngineRestartANewSetUpTakesOver) {
  StartAudio();
  Restart();
  // The restart gives a new engine, so the audio module has to be installed and the settings read
  // again before a controller can be set up.
  engine::InstallAudio(engine());
  GameSettingsPrefs::Reload();
  // Cleared so that the count after StartAudio covers the new set-up alone.
  log().Clear();
  EXPECT_EQ(AudioController::Instance(), nullptr) << "the old controller's object died with its engine";
  StartAudio();
  EXPECT_EQ(log().Count("[Audio Controller]: Module already exists!"), 0);
  ASSERT_NE(AudioController::Instance(), nullptr);
  EXPECT_EQ(Sources().size(), 4u);
}

TEST_F(AudioControllerTest, MissingSettingsLogTheErrorAndLeaveEveryCallHarmless) {
  StartAudio(nullptr);
  EXPECT_EQ(log().Count(kMissingSettings), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 1);
  EXPECT_TRUE(Sources().empty());
  AudioClip* clip = MakeClip("beep", 0.2f);
  // Drops the set-up error, so that an empty log below means the calls themselves wrote nothing.
  log().Clear();
  AudioController::PlaySound(clip);
  AudioController::PlayMusic(clip);
  AudioController::PlayRandomMusic();
  AudioController::SetVolume(0.5f);
  EXPECT_EQ(AudioController::PlaySmartSound(clip), nullptr);
  EXPECT_TRUE(Sources().empty());
  EXPECT_TRUE(log().Lines().empty());
  // The two queries come after the check for an empty log because, unlike the calls above, each of
  // them logs that the settings are missing: two lines in all.
  EXPECT_FALSE(AudioController::IsAudioModuleEnabled());
  EXPECT_FALSE(AudioController::IsVibrationModuleEnabled());
  EXPECT_EQ(log().Count("[Audio Controller]: Audio settings are missing"), 2);
  // A set-up that failed for lack of settings still holds the place, so a later one with proper
  // settings is refused too.
  std::make_shared<AudioController>()->Init(Shipped(), GameObject::Create("Other"));
  EXPECT_EQ(log().Count("[Audio Controller]: Module already exists!"), 1) << "the first set-up stays in force";
}

TEST_F(AudioControllerTest, WithoutAControllerCallsAreSilentButTheVolumeIsStillStored) {
  AudioClip* clip = MakeClip("beep", 0.2f);
  AudioController::PlaySound(clip);
  AudioController::PlayMusic(clip);
  AudioController::PlayRandomMusic();
  AudioController::ReleaseStreams();
  EXPECT_EQ(AudioController::PlaySmartMusic(clip), nullptr);
  EXPECT_EQ(AudioController::GetCustomSource(false, AudioController::AudioType::Sound), nullptr);
  // The volume belongs to the stored settings and not to the controller, so it can be changed and
  // read back with no source in existence.
  AudioController::SetVolume(0.25f);
  EXPECT_TRUE(log().Lines().empty());
  EXPECT_FLOAT_EQ(AudioController::GetVolume(), 0.25f);
  // The setting "volume" is kept under the key "settings_volume", as text.
  EXPECT_EQ(engine::PlayerPrefs::GetString("settings_volume"), "0.25");
}

// --- The pool -------------------------------------------------------------------------------

TEST_F(AudioControllerTest, ASoundTakesTheFirstFreeSourceAtStoredVolumeTimesItsFactor) {
  GameSettingsPrefs::Set<float>("volume", 0.5f);
  StartAudio();
  AudioClip* a = MakeClip("a", 1.0f);
  // Volume is the stored 0.5 times the factor 0.8, which is 0.4; the last argument is the pitch.
  AudioController::PlaySound(a, 0.8f, 1.25f);
  auto sources = Sources();
  EXPECT_EQ(sources[0]->clip, a);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_FLOAT_EQ(sources[0]->volume, 0.4f);
  EXPECT_FLOAT_EQ(sources[0]->pitch, 1.25f);
  EXPECT_FALSE(sources[0]->loop);

  // These two take sources 1 and 2, as source 0 is still busy. Stopping source 1 then leaves a gap
  // before source 3, which was never used, and so shows which of two free sources is taken.
  AudioController::PlaySound(a);
  AudioController::PlaySound(a);
  sources[1]->Stop();
  AudioClip* b = MakeClip("b", 1.0f);
  AudioController::PlaySound(b);
  EXPECT_EQ(sources[1]->clip, b) << "sources 0 and 2 play: source 1 is the first free one";
  EXPECT_FLOAT_EQ(sources[1]->volume, 0.5f) << "each use starts from the reset volume";
  EXPECT_FLOAT_EQ(sources[1]->pitch, 1.0f) << "and the reset pitch";
  EXPECT_EQ(Sources().size(), 4u);
}

TEST_F(AudioControllerTest, AFifthSoundInOneFrameGrowsThePoolAndFinishedSourcesAreReused) {
  StartAudio();
  AudioClip* clip = MakeClip("short", 0.05f);
  // No frame runs between the calls, so none of the first four sounds can have ended and the fifth
  // finds no free source.
  for (int i = 0; i < 5; ++i) AudioController::PlaySound(clip);
  EXPECT_EQ(Sources().size(), 5u);
  EXPECT_EQ(AudioController::Instance()->LastSourceID(), 5);
  EXPECT_EQ(PlayingCount(), 5);
  EXPECT_TRUE(Sources()[4]->isPlaying()) << "the new source plays the fifth sound";
  // Ten frames outlast the 0.05 s clip, so all five sources fall idle.
  Step(10);
  EXPECT_EQ(PlayingCount(), 0);
  for (int i = 0; i < 5; ++i) AudioController::PlaySound(clip);
  EXPECT_EQ(Sources().size(), 5u) << "ended sources are free again";
}

TEST_F(AudioControllerTest, ANullClipIsLoggedAndItsSourceStaysFree) {
  StartAudio();
  // One call more than the pool has sources: if a null clip occupied its source, the fifth call
  // would have to add a new one.
  for (int i = 0; i < 5; ++i) AudioController::PlaySound(nullptr);
  EXPECT_EQ(log().Count("[AudioController]: Audio clip is null"), 5);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, "[AudioController]: Audio clip is null"), 5);
  EXPECT_EQ(Sources().size(), 4u) << "a source started without a clip is not playing, so it is reused";
}

TEST_F(AudioControllerTest, EachSourceIsRememberedOnceHoweverManySoundsItPlays) {
  StartAudio();
  AudioClip* clip = MakeClip("tick", 0.02f);
  // Each round reuses sources that have ended. A list that gained an entry per play would hold 50
  // by the end instead of at most one per source.
  for (int i = 0; i < 50; ++i) {
    AudioController::PlaySound(clip);
    Step(1);
  }
  EXPECT_LE(AudioController::Instance()->ActiveSounds().size(), Sources().size());
}

// --- Volume -------------------------------------------------------------------------------

TEST_F(AudioControllerTest, SetVolumeIsStoredAndReachesEverySourceUsedSoFar) {
  StartAudio();
  AudioClip* clip = MakeClip("long", 5.0f);
  AudioController::PlaySound(clip);
  AudioController::PlaySound(clip);
  // Music draws from the same pool as sounds, so it takes source 2 and leaves source 3 as the only
  // one not used yet.
  AudioController::PlayMusic(clip);
  auto custom = AudioController::GetCustomSource(false, AudioController::AudioType::Sound);
  // The change is applied to the remembered sources, pooled and dedicated, while they play. An
  // unused source needs no update, since it takes the stored volume when it is picked.
  AudioController::SetVolume(0.5f);
  auto sources = Sources();
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(sources[i]->volume, 0.5f) << "source " << i;
  EXPECT_FLOAT_EQ(sources[3]->volume, 1.0f) << "a source never used keeps its reset volume";
  EXPECT_FLOAT_EQ(custom->source->volume, 0.5f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("settings_volume"), "0.5");

  // The first use of source 3 now starts from the new volume: 0.5 x 0.8 = 0.4.
  AudioController::PlaySound(clip, 0.8f, 1.0f);
  EXPECT_FLOAT_EQ(sources[3]->volume, 0.4f);
}

TEST_F(AudioControllerTest, TheAudioSwitchOfTheSettingsGatesSoundsOnly) {
  StartAudio(Edited([](AudioSettings& s) { s.isAudioEnabled = false; }));
  AudioController::PlaySound(Shipped()->sounds.win);
  EXPECT_EQ(AudioController::PlaySmartSound(Shipped()->sounds.win), nullptr);
  EXPECT_EQ(PlayingCount(), 0);
  // The sound switch must not touch music, although both use the same sources.
  AudioController::PlayRandomMusic();
  EXPECT_EQ(Playing("music_loop"), 1);
}

TEST_F(AudioControllerTest, SwitchQueriesCombineTheSettingsWithTheStoredVibrationSwitch) {
  struct Case {
    bool audio, vibration, stored;
  };
  // The second row has the stored switch off, the third and fourth have the settings switch off.
  // Vibration counts as enabled only when both are on, which is the first row.
  const Case cases[] = {{true, true, true}, {true, true, false}, {false, false, true}, {true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.audio << c.vibration << c.stored);
    // A controller can be set up once per engine, so each case needs a new engine before its own
    // settings can apply.
    Restart();
    engine::InstallAudio(engine());
    GameSettingsPrefs::Reload();
    StartAudio(Edited([&](AudioSettings& s) {
      s.isAudioEnabled = c.audio;
      s.isVibrationEnabled = c.vibration;
    }));
    // Changed after the set-up, so the query has to read the stored switch when asked and not a
    // copy taken at the start.
    GameSettingsPrefs::Set<bool>("vibration", c.stored);
    EXPECT_EQ(AudioController::IsAudioModuleEnabled(), c.audio);
    EXPECT_EQ(AudioController::IsVibrationModuleEnabled(), c.vibration);
    EXPECT_EQ(AudioController::IsVibrationEnabled(), c.vibration && c.stored);
  }
}

// --- Music --------------------------------------------------------------------------------------

TEST_F(AudioControllerTest, RandomMusicLoopsATrackOfTheSettings) {
  GameSettingsPrefs::Set<float>("volume", 0.6f);
  StartAudio();
  AudioController::PlayRandomMusic();
  AudioSource* music = PlayingSource("music_loop");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->volume, 0.6f);
  EXPECT_EQ(log().Count("[AudioController]: Audio clip on"), 1);
  ASSERT_EQ(AudioController::Instance()->ActiveMusic().size(), 1u);
  // 60 x 9 frames are about 9 s, longer than the 8 s track, so it can only still be playing if it
  // loops.
  Step(60 * 9);
  EXPECT_TRUE(music->isPlaying()) << "an 8 s track loops";

  // The old track has to be released before the new one starts; otherwise two sources would play
  // the same music.
  AudioController::RestartMusic();
  EXPECT_EQ(Playing("music_loop"), 1) << "released and started again, not doubled";
}

TEST_F(AudioControllerTest, AnEmptyMusicListGivesNoClip) {
  // With no track to choose, the random pick yields a null clip, which is reported like any other
  // null clip and takes no source.
  StartAudio(Edited([](AudioSettings& s) { s.musicAudioClips.clear(); }));
  AudioController::PlayRandomMusic();
  EXPECT_EQ(log().Count("[AudioController]: Audio clip is null"), 1);
  EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(AudioControllerTest, WithMusicOffTheSceneSoundObjectGetsFullOrNoVolume) {
  struct Case {
    float stored;
    float expected;
  };
  // The stored volume acts as a switch here: 0.3 gives full volume, not 0.3, and just 0 gives
  // silence.
  const Case cases[] = {{0.3f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  StartAudio(Edited([](AudioSettings& s) { s.isMusicEnabled = false; }));
  GameObject* sound = GameObject::Create("sound");
  auto* own = sound->AddComponent<AudioSource>();
  for (const Case& c : cases) {
    // 0.5 is none of the expected values, so a match proves that the call wrote the volume in this
    // round.
    own->volume = 0.5f;
    GameSettingsPrefs::Set<float>("volume", c.stored);
    AudioController::PlayRandomMusic();
    EXPECT_FLOAT_EQ(own->volume, c.expected) << c.stored;
  }
  EXPECT_EQ(PlayingCount(), 0) << "no pooled source plays music";
  EXPECT_TRUE(AudioController::Instance()->ActiveMusic().empty());
  // Destroyed at once rather than at the end of the frame, so that the search by name in the next
  // call no longer finds it.
  engine::Object::DestroyImmediate(sound);
  AudioController::PlayRandomMusic();  // no "sound" object: nothing to do
  EXPECT_TRUE(log().Lines().empty());
}

// --- Cases and dedicated sources ----------------------------------------------------------------

TEST_F(AudioControllerTest, ASmartSoundCallsBackOnceItsClipHasHadTimeToEnd) {
  StartAudio();
  AudioClip* clip = MakeClip("half", 0.5f);
  auto audioCase = AudioController::PlaySmartSound(clip);
  ASSERT_NE(audioCase, nullptr);
  EXPECT_EQ(audioCase->type, AudioController::AudioType::Sound);
  EXPECT_TRUE(audioCase->source->isPlaying());
  int ended = 0;
  audioCase->OnComplete([&ended] { ++ended; });
  // Just short of the clip's 0.5 s, so the callback must not have run yet; the next check comes
  // after that length.
  RunUntil(0.45f);
  EXPECT_EQ(ended, 0);
  RunUntil(0.6f);
  EXPECT_EQ(ended, 1);
  // Waits through a further clip length to show that the callback runs once and is not repeated.
  RunUntil(1.5f);
  EXPECT_EQ(ended, 1);

  auto stopped = AudioController::PlaySmartSound(clip);
  stopped->OnComplete([&ended] { ++ended; });
  // Stop ends the source and drops the pending wait. Otherwise the callback would still come after
  // 0.5 s and raise the count to 2.
  stopped->Stop();
  EXPECT_FALSE(stopped->source->isPlaying());
  RunUntil(2.5f);
  EXPECT_EQ(ended, 1) << "Stop also stops the wait";
}

TEST_F(AudioControllerTest, StopsFadeTheVolumeOutBeforeStopping) {
  StartAudio();
  AudioClip* clip = MakeClip("long", 5.0f);
  auto music = AudioController::PlaySmartMusic(clip);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->source->loop);
  // The 5 s clip loops and cannot end within this test, so a source that falls silent was stopped
  // by the fade.
  AudioController::StopStream(*music, 0.5f);
  RunUntil(0.25f);
  EXPECT_TRUE(music->source->isPlaying());
  // Half of the fade has passed. The wide band only asks that the volume is on its way down,
  // neither untouched nor cut to 0 at once.
  EXPECT_GT(music->source->volume, 0.1f);
  EXPECT_LT(music->source->volume, 0.9f);
  RunUntil(0.6f);
  EXPECT_FALSE(music->source->isPlaying());

  auto sound = AudioController::PlaySmartSound(clip);
  AudioController::StopSound(sound->source.Get());
  EXPECT_FALSE(sound->source->isPlaying()) << "without a fade time the stop is immediate";

  // This fade is asked of the case itself and not of the controller. The clip lasts 5 s, so it
  // cannot have ended by itself within the time that is run.
  auto faded = AudioController::PlaySmartSound(clip);
  faded->FadeOut(0.0f, 0.2f, true);
  RunUntil(1.0f);
  EXPECT_FALSE(faded->source->isPlaying());
}

TEST_F(AudioControllerTest, DedicatedSourcesLiveOutsideThePoolUntilReleased) {
  StartAudio();
  AudioClip* clip = MakeClip("clip", 0.3f);
  // The first argument chooses automatic release: false leaves the source to the caller until
  // ReleaseCustomSource. The music type makes it loop.
  auto kept = AudioController::GetCustomSource(false, AudioController::AudioType::Music);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->source->loop);
  // The new source is a fifth AudioSource on the holder, yet the pool list stays at four, so
  // ordinary sounds do not pick it.
  EXPECT_EQ(AudioController::Instance()->AudioSources().size(), 4u);
  EXPECT_EQ(Sources().size(), 5u);
  EXPECT_EQ(AudioController::Instance()->LastSourceID(), 5);

  auto self = AudioController::GetCustomSource(true, AudioController::AudioType::Sound);
  // A dedicated source comes without a clip; the caller sets one before Play.
  self->source->clip = clip;
  self->Play();
  EXPECT_TRUE(self->source->isPlaying());
  RunUntil(0.5f);
  EXPECT_FALSE(self->source.IsAlive()) << "an auto-release source goes once its clip has ended";
  // The released case has also left the list, so the entry that remains is the kept one.
  ASSERT_EQ(AudioController::Instance()->ActiveCustomSourcesCases().size(), 1u);

  AudioController::ReleaseCustomSource(kept);
  // The source handle can still be asked after the release: it reports that its object is gone
  // instead of dangling.
  EXPECT_FALSE(kept->source.IsAlive());
  EXPECT_TRUE(AudioController::Instance()->ActiveCustomSourcesCases().empty());
}

TEST_F(AudioControllerTest, ReleaseStreamsStopsAndForgetsEverything) {
  StartAudio();
  AudioClip* clip = MakeClip("long", 5.0f);
  AudioController::PlaySound(clip);
  AudioController::PlayMusic(clip);
  // Together with the sound and the music above, this puts an entry in each of the three lists
  // that ReleaseStreams has to empty.
  auto custom = AudioController::GetCustomSource(false, AudioController::AudioType::Sound);
  custom->source->clip = clip;
  custom->Play();
  AudioController::ReleaseStreams();
  EXPECT_EQ(PlayingCount(), 0);
  AudioController* c = AudioController::Instance();
  EXPECT_TRUE(c->ActiveSounds().empty());
  EXPECT_TRUE(c->ActiveMusic().empty());
  EXPECT_TRUE(c->ActiveCustomSourcesCases().empty());
  // The dedicated source is destroyed and not merely stopped, so the handle the caller still holds
  // is dead.
  EXPECT_FALSE(custom->source.IsAlive());
}

// --- Clips by file ---------------------------------------------------------------------------------

TEST_F(AudioControllerTest, ClipsLoadFromTheDataFolderOncePerFile) {
  std::vector<AudioClip*> got;
  // Collects whatever the callback delivers, null included, so the size of the list tells how
  // often it ran. No frame is stepped, so the clip must arrive before the load call returns.
  auto keep = [&got](AudioClip* clip) { got.push_back(clip); };
  AudioController::LoadAudioClipFromStreamingAssets("sounds/boom", keep);
  AudioController::LoadAudioClipFromStreamingAssets("sounds/boom.wav", keep);
  ASSERT_EQ(got.size(), 2u);
  ASSERT_NE(got[0], nullptr);
  // The name with and without its extension means the same file, and both give the very same clip
  // object, so the second request reuses the first.
  EXPECT_EQ(got[0], got[1]);
  EXPECT_NEAR(got[0]->length(), 1.4f, 0.01f);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);

  // A file that does not exist, a path that climbs out of the data folder and an absolute path
  // have the same outcome: the callback still runs once, with null, and one error is logged.
  const char* bad[] = {"sounds/no_such_file", "../outside", "/etc/passwd"};
  for (const char* name : bad) {
    // Both records are emptied per name, so that the counts of one belong to this name alone.
    got.clear();
    log().Clear();
    AudioController::LoadAudioClipFromStreamingAssets(name, keep);
    ASSERT_EQ(got.size(), 1u) << name;
    EXPECT_EQ(got[0], nullptr) << name;
    EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 1) << name;
  }
}

}  // namespace
