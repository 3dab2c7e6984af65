// Fixture for the game's audio tests: an engine with the audio module, the
// tween runner stood up as the start-up does, fresh typed settings, and the
// audio controller set up on a start-up-like object with the shipped audio
// settings (or a changed copy of them).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/settings/game_settings_prefs.h"
#include "tests/game/core/tween/tween_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game_audio_test {

class GameAudioTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::InstallAudio(engine());
    GameSettingsPrefs::Reload();
    tween_test::StartTweenRunner();
    log().Clear();
  }
  void TearDown() override {
    GameSettingsPrefs::Reload();
    EngineTest::TearDown();
  }

  /// The shipped audio settings.
  static AudioSettings* Shipped() { return engine::AssetDatabase::Load<AudioSettings>("config/audio_settings"); }

  /// A copy of the shipped settings changed by `edit`, registered under a test name.
  static AudioSettings* Edited(const std::function<void(AudioSettings&)>& edit) {
    auto copy = std::make_unique<AudioSettings>(*Shipped());
    edit(*copy);
    static int counter = 0;
    return static_cast<AudioSettings*>(
        engine::AssetDatabase::Add("test/audio_settings_" + std::to_string(counter++), std::move(copy)));
  }

  /// Sets the controller up on a new object "Initialiser", as the start-up module does.
  engine::GameObject* StartAudio(AudioSettings* settings) {
    holder = engine::GameObject::Create("Initialiser");
    std::make_shared<AudioController>()->Init(settings, holder);
    return holder;
  }
  engine::GameObject* StartAudio() { return StartAudio(Shipped()); }

  /// The audio sources on the controller's object.
  std::vector<engine::AudioSource*> Sources() const {
    std::vector<engine::AudioSource*> out;
    if (holder && holder->IsAlive()) holder->GetComponents(out);
    return out;
  }
  /// Sources playing `clipName` right now.
  int Playing(const std::string& clipName) const {
    int n = 0;
    for (engine::AudioSource* s : Sources())
      if (s->isPlaying() && s->clip && s->clip->name() == clipName) ++n;
    return n;
  }
  /// The first source playing `clipName`, or null.
  engine::AudioSource* PlayingSource(const std::string& clipName) const {
    for (engine::AudioSource* s : Sources())
      if (s->isPlaying() && s->clip && s->clip->name() == clipName) return s;
    return nullptr;
  }
  int PlayingCount() const {
    auto sources = Sources();
    return static_cast<int>(std::count_if(sources.begin(), sources.end(), [](auto* s) { return s->isPlaying(); }));
  }
  /// A mono clip of `seconds`, registered under `name`.
  static engine::AudioClip* MakeClip(const std::string& name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 22050), 0.25f);
    return static_cast<engine::AudioClip*>(
        engine::AssetDatabase::Add("test/" + name, engine::AudioClip::Create(name, std::move(samples), 1, 22050)));
  }
  /// Runs frames of 10 ms until scaled game time reaches `seconds` (within rounding).
  void RunUntil(float seconds) {
    while (engine::Time::time() + 0.005f < seconds) Step(1, 0.01f);
  }

  engine::GameObject* holder = nullptr;
};

}  // namespace game_audio_test
