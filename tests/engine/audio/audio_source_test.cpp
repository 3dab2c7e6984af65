// Audio sources: play, stop, pause, loop, one-shots and their end by clip
// length and pitch on the frame clock; the mix they produce.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/engine/audio/audio_fixture.h"

using namespace engine;
using audio_test::AudioTest;

namespace {

// Starts, stops and mixes audio sources and checks their state and time against a frame clock of
// 60 Hz. Step advances the engine, and sources move on with it whether or not a sound device
// exists. A clip started between frames counts as started in the current one, so tests that look
// at samples run a frame of zero length before they call the mixer. The mixer covers every source
// and the master volume and pause are global, so tests that change these put them back.
constexpr float kDt = 1.0f / 60.0f;

class SourceTest : public AudioTest {
 protected:
  /// Steps 60 Hz frames until the source stops; the seconds that took (-1 past the limit).
  float RunUntilStopped(AudioSource* s, float limitSeconds = 10.0f) {
    // Counts whole frames, including the one in which the source stopped, so the result can exceed
    // the real length by up to a frame.
    int frames = 0;
    while (s->isPlaying()) {
      // Ends the loop for a source that never stops; -1 then fails the caller's length check.
      if (frames * kDt > limitSeconds) return -1.0f;
      Step();
      ++frames;
    }
    return frames * kDt;
  }
  /// One frame of zero length: clips started before it count as started in an earlier frame.
  void ZeroFrame() { Step(1, 0.0f); }
};

TEST_F(SourceTest, NonLoopingClipStopsAfterItsLengthOverPitch) {
  struct Case {
    float seconds;
    float pitch;
    int frequency;
  };
  // The last case is barely longer than a frame: 0.02 s is 1.2 frames, so it stops after the
  // second, at 0.033 s.
  const Case cases[] = {
      {0.55f, 1.0f, 22050}, {0.55f, 2.0f, 22050}, {0.55f, 0.5f, 22050},
      {1.2f, 0.75f, 44100}, {0.3f, 1.25f, 11025}, {0.02f, 1.0f, 22050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at pitch " << c.pitch << ", " << c.frequency << " Hz");
    AudioSource* s = MakeSource();
    s->clip = MakeClip("clip", c.seconds, c.frequency);
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    float took = RunUntilStopped(s);
    // The end is noticed only at a frame boundary, so one frame of lateness is allowed, plus one
    // percent for float rounding.
    EXPECT_NEAR(took, c.seconds / c.pitch, kDt * 1.01f);
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << "a clip that ended is back at its start";
  }
}

TEST_F(SourceTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
  AudioSource* s = MakeSource();
  s->clip = MakeClip("loop", 0.5f);
  s->loop = true;
  s->Play();
  // 0.7 s is one full pass of 0.5 s and 0.2 s of the next. When looping is switched off, 0.3 s of
  // that pass remain.
  Step(42);  // 0.7 s
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
  s->loop = false;  // the current pass then runs out
  EXPECT_NEAR(RunUntilStopped(s), 0.3f, kDt * 1.01f);
}

TEST_F(SourceTest, StopPauseAndUnPause) {
  AudioSource* s = MakeSource();
  s->clip = MakeClip("clip", 1.0f);
  s->Play();
  Step(30);
  const float held = s->time();
  EXPECT_NEAR(held, 0.5f, 1e-3f);

  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  Step(30);
  // Exact equality is meant: pausing must leave the time untouched for all 30 frames.
  EXPECT_FLOAT_EQ(s->time(), held) << "a paused clip does not advance";

  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Step(6);
  EXPECT_NEAR(s->time(), 0.6f, 1e-3f);

  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Step();
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(SourceTest, PlayRestartsAPlayingClipAndResumesFromASetTime) {
  AudioSource* s = MakeSource();
  s->clip = MakeClip("clip", 1.0f);
  s->Play();
  Step(30);
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0.0f) << "Play on a playing source starts over";

  s->Stop();
  // A stopped source keeps the time it is given, so 0.25 s of the 1 s clip are left to play.
  s->SetTime(0.75f);
  s->Play();
  EXPECT_NEAR(RunUntilStopped(s), 0.25f, kDt * 1.01f) << "Play on a stopped source starts at its time";

  s->SetTime(99.0f);
  EXPECT_LE(s->time(), 1.0f) << "time is clamped to the clip";
}

TEST_F(SourceTest, OneShotsOverlapTheMainClipAndEndOnTheirOwn) {
  AudioSource* s = MakeSource();
  AudioClip* shortClip = MakeClip("short", 0.2f);
  // The source has no main clip yet, so its playing state rests on the one-shot alone.
  s->PlayOneShot(shortClip, 0.5f);
  EXPECT_TRUE(s->isPlaying()) << "a one-shot makes the source play";
  EXPECT_NEAR(RunUntilStopped(s), 0.2f, kDt * 1.01f);

  s->clip = MakeClip("long", 1.0f);
  s->Play();
  s->PlayOneShot(shortClip);
  s->PlayOneShot(shortClip);
  // 20 frames are a third of a second, longer than both 0.2 s one-shots. Only the main clip is
  // still playing, and its time is unaffected by them.
  Step(20);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 1.0f / 3.0f, 1e-3f) << "one-shots leave the main clip's time alone";

  // A fresh one-shot is started because the earlier ones have ended; Stop needs a live one to
  // silence.
  s->PlayOneShot(shortClip);
  s->Stop();
  EXPECT_FALSE(s->isPlaying()) << "Stop silences the one-shots too";
}

TEST_F(SourceTest, MoreOneShotsThanSlotsReplaceTheNearestToItsEnd) {
  AudioSource* s = MakeSource();
  AudioClip* longClip = MakeClip("long", 2.0f);
  AudioClip* shortClip = MakeClip("short", 0.1f);
  for (int i = 0; i < AudioSource::kMaxOneShots; ++i) s->PlayOneShot(longClip);
  // The long voices are now 0.1 s in and have 1.9 s left. They are all equally near their end, so
  // it does not matter which one gives way.
  Step(6);
  s->PlayOneShot(shortClip);  // takes over one long voice
  // Replacing a voice is normal use and logs nothing.
  EXPECT_EQ(log().Lines().size(), 0u);
  EXPECT_NEAR(RunUntilStopped(s), 1.9f, kDt * 1.01f) << "the other long voices still end on time";
}

TEST_F(SourceTest, NothingToPlayLeavesTheSourceNotPlaying) {
  AudioSource* s = MakeSource();
  s->Play();  // no clip
  EXPECT_FALSE(s->isPlaying()) << "a source without a clip never reads as playing (the pool reuses it)";

  s->clip = MakeClip("empty", 0.0f);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  // A missing or empty clip is quiet, unlike the null one-shot below. This check has to come
  // before that call, which adds a warning.
  EXPECT_EQ(log().Lines().size(), 0u);

  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "PlayOneShot: the clip is null"), 1);
}

TEST_F(SourceTest, DisabledOrDeactivatedSourcesDoNotPlay) {
  AudioSource* s = MakeSource("Off");
  s->clip = MakeClip("clip", 1.0f);
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log().Count("AudioSource.Play: cannot play a disabled audio source (\"Off\")"), 1);

  s->SetEnabled(true);
  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "deactivating the object stops the source";
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->isPlaying()) << "and it does not resume without playOnAwake";
}

TEST_F(SourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  AudioClip* clip = MakeClip("clip", 1.0f);
  auto* go = GameObject::Create("Music");
  // The object is inactive while the source is added, so the clip is already set when the source
  // is first enabled.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = clip;  // playOnAwake is on by default
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(SourceTest, MutedSourcesAndZeroVolumeStillAdvance) {
  AudioSource* a = MakeSource();
  AudioSource* b = MakeSource();
  a->clip = b->clip = MakeClip("clip", 0.5f);
  a->mute = true;
  b->volume = 0.0f;
  a->Play();
  b->Play();
  // 15 frames are 0.25 s. Silence changes only what is heard, so both sources will still end on
  // time.
  Step(15);
  EXPECT_NEAR(a->time(), 0.25f, 1e-3f);
  EXPECT_NEAR(b->time(), 0.25f, 1e-3f);
}

// A component that starts its source from its own Update.
class PlayFromUpdate : public Component {
  ENGINE_OBJECT(PlayFromUpdate)

 public:
  AudioSource* source = nullptr;
  // Stays at -1 if the second Update never ran, which the test would see as a failure.
  float timeAtPlayFrameEnd = -1.0f;
  int frame = 0;
  void Update() override {
    ++frame;
    if (frame == 1) source->Play();
    // Read in the second Update, before that frame has advanced the source, so it shows the time
    // as the first frame left it.
    if (frame == 2) timeAtPlayFrameEnd = source->time();
  }
};

TEST_F(SourceTest, AClipStartedDuringAFrameAdvancesFromTheNextFrame) {
  AudioSource* s = MakeSource();
  s->clip = MakeClip("clip", 1.0f);
  auto* starter = s->gameObject()->AddComponent<PlayFromUpdate>();
  starter->source = s;
  Step(2);
  EXPECT_FLOAT_EQ(starter->timeAtPlayFrameEnd, 0.0f) << "not advanced by the frame in which it started";
  // Two frames have passed but only the second one counted.
  EXPECT_NEAR(s->time(), kDt, 1e-4f);
}

// --- The mix ---------------------------------------------------------------------------

class MixTest : public SourceTest {
 protected:
  /// Mixes `frames` output frames of every source into a fresh buffer.
  std::vector<float> Mix(int frames) {
    // Two floats per output frame, left then right, so frame i starts at index 2 * i. The buffer
    // starts silent, which leaves zeros wherever no source plays.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    // Mixing also moves the sources on: a clip that ends within these frames has stopped when the
    // call returns.
    AudioSystem::MixSources(out.data(), frames, AudioSystem::kOutputRate);
    return out;
  }
};

TEST_F(MixTest, LevelsFollowVolumeMuteMasterAndSum) {
  struct Case {
    const char* what;
    int sources;
    float volume;
    bool mute;
    float master;
    float expected;
  };
  // The expected level is 0.5 * volume * master, added up over the sources. Two full sources give
  // 1.0, and a volume of 3 counts as 1 and gives 0.5.
  const Case cases[] = {
      {"full", 1, 1.0f, false, 1.0f, 0.5f},       {"half volume", 1, 0.5f, false, 1.0f, 0.25f},
      {"muted", 1, 1.0f, true, 1.0f, 0.0f},       {"master half", 1, 1.0f, false, 0.5f, 0.25f},
      {"two sum", 2, 1.0f, false, 1.0f, 1.0f},    {"volume clamped", 1, 3.0f, false, 1.0f, 0.5f},
      {"master zero", 2, 1.0f, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioClip* clip = MakeClip("level", 1.0f, 22050, 0.5f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < c.sources; ++i) {
      AudioSource* s = MakeSource();
      s->clip = clip;
      s->volume = c.volume;
      s->mute = c.mute;
      s->Play();
      sources.push_back(s);
    }
    AudioListener::SetVolume(c.master);
    // Without this frame the sources would still count as just started and would not be in the
    // mix.
    ZeroFrame();
    std::vector<float> out = Mix(64);
    // Indices 10 and 11 are the left and right sample of output frame 5.
    EXPECT_NEAR(out[10], c.expected, 1e-5f);
    EXPECT_NEAR(out[11], c.expected, 1e-5f) << "mono plays on both sides";
    // Sources left alive would be added to the next case's mix, and a changed master volume would
    // scale it.
    for (AudioSource* s : sources) Object::DestroyImmediate(s->gameObject());
    AudioListener::ResetMaster();
  }
}

TEST_F(MixTest, PitchResamplesWithLinearInterpolation) {
  // 0, 0.8, 0, 0.8 ... at 22050 Hz read at 44100 Hz: every other output sample lies halfway.
  std::vector<float> samples(1000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = i % 2 ? 0.8f : 0.0f;
  auto* clip = static_cast<AudioClip*>(AssetDatabase::Add("zigzag", AudioClip::Create("zigzag", samples, 1, 22050)));
  AudioSource* s = MakeSource();
  s->clip = clip;
  s->Play();
  ZeroFrame();
  std::vector<float> out = Mix(6);
  // The clip is read in steps of half a sample: position 0.5 lies between 0 and 0.8 and gives 0.4,
  // and position 1 gives 0.8.
  const float expected[] = {0.0f, 0.4f, 0.8f, 0.4f, 0.0f, 0.4f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-5f) << "frame " << i;

  // Stop takes the source back to time 0, so the second pass reads from the first sample again.
  s->Stop();
  s->pitch = 2.0f;  // one clip sample per output frame
  s->Play();
  ZeroFrame();
  out = Mix(4);
  const float doubled[] = {0.0f, 0.8f, 0.0f, 0.8f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[2 * i], doubled[i], 1e-5f) << "frame " << i;
}

TEST_F(MixTest, StereoClipsKeepTheirSidesAndStopExactlyAtTheirEnd) {
  // The clip's rate equals the output rate, so its three frames map one to one and no
  // interpolation blurs the end.
  std::vector<float> lr = {0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f};  // three frames
  auto* clip = static_cast<AudioClip*>(AssetDatabase::Add("lr", AudioClip::Create("lr", lr, 2, 44100)));
  AudioSource* s = MakeSource();
  s->clip = clip;
  s->Play();
  ZeroFrame();
  std::vector<float> out = Mix(5);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);
  // Index 6 is the left sample of the fourth output frame, the first one past the clip.
  EXPECT_FLOAT_EQ(out[6], 0.0f) << "nothing after the last frame";
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(MixTest, TheDeviceGetsTheMixOnTheDummyDriver) {
  ASSERT_TRUE(system().hasDevice());
  EXPECT_STREQ(system().driverName(), "dummy");
  AudioSource* s = MakeSource();
  s->clip = MakeClip("level", 1.0f, 22050, 0.5f);
  s->volume = 0.5f;
  s->Play();
  Step(2);
  ASSERT_FALSE(system().lastChunk().empty());
  EXPECT_NEAR(system().lastChunk()[100], 0.25f, 1e-5f);
  // Each 60 Hz frame mixes a sixtieth of a second of output. Multiplying by 2 before dividing
  // keeps the integer division exact for the total.
  EXPECT_EQ(system().framesMixed(), 2u * AudioSystem::kOutputRate / 60);
}

/// An engine whose audio finds no driver at all.
class NoDeviceTest : public testing_support::EngineTest {
 protected:
  // The driver name has to be in the environment before InstallAudio runs. The old value is copied
  // into a string first, since setenv may invalidate the pointer that getenv returned.
  void SetUp() override {
    EngineTest::SetUp();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    previous_ = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    InstallAudio(engine());
  }
  void TearDown() override {
    EngineTest::TearDown();
    // An empty copy stands for a variable that was not set, so it is removed again instead of
    // being set to nothing.
    if (previous_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    }
  }
  std::string previous_;
};

TEST_F(NoDeviceTest, WithoutADeviceSourcesKeepTheirStatesSilently) {
  AudioSystem* system = engine().GetSystem<AudioSystem>();
  ASSERT_FALSE(system->hasDevice());
  // The lack of a device is a single warning, not an error.
  EXPECT_EQ(log().CountContaining(LogLevel::Warning, "Audio: no sound device"), 1);
  EXPECT_EQ(log().CountContaining(LogLevel::Error, ""), 0);
  auto* clip = static_cast<AudioClip*>(
      AssetDatabase::Add("clip", AudioClip::Create("clip", std::vector<float>(11025, 0.5f), 1, 22050)));
  auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->clip = clip;
  s->Play();
  // 29 frames are 0.483 s and 31 are 0.517 s, on either side of the 0.5 s length.
  Step(29);
  EXPECT_TRUE(s->isPlaying());
  Step(2);
  EXPECT_FALSE(s->isPlaying()) << "0.5 s played out on the frame clock alone";
  EXPECT_TRUE(system->lastChunk().empty()) << "and no samples were made";
}

TEST_F(MixTest, MasterPauseHoldsEverySource) {
  AudioSource* s = MakeSource();
  s->clip = MakeClip("clip", 1.0f);
  s->Play();
  Step(6);
  // The pause is on the listener, not the source. The 30 frames under it add nothing, so the time
  // goes from 0.1 s to 0.2 s over the two runs of six frames.
  AudioListener::SetPause(true);
  Step(30);
  EXPECT_NEAR(s->time(), 0.1f, 1e-3f);
  AudioListener::SetPause(false);
  Step(6);
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
}

}  // namespace
