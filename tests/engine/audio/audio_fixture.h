// Fixture for the audio tests: an engine with the audio module installed on
// whatever driver the environment picks (CTest sets SDL's "dummy"), and
// helpers that make clips of known length.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "tests/support/engine_fixture.h"

namespace audio_test {

class AudioTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tests never play on the developer's speakers: SDL's dummy device unless a test asks otherwise.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::InstallAudio(engine());
    log().Clear();  // a machine without a sound device says so once; the tests run silently there too
  }

  /// A mono clip of `seconds` of a constant level, registered under `name`.
  engine::AudioClip* MakeClip(const std::string& name, float seconds, int frequency = 22050, float level = 0.5f) {
    std::vector<float> samples(static_cast<size_t>(seconds * frequency), level);
    return static_cast<engine::AudioClip*>(
        engine::AssetDatabase::Add(name, engine::AudioClip::Create(name, std::move(samples), 1, frequency)));
  }

  /// A source on a new active object, with playOnAwake off.
  engine::AudioSource* MakeSource(const std::string& objectName = "Speaker") {
    auto* go = engine::GameObject::Create(objectName);
    auto* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    return s;
  }

  engine::AudioSystem& system() { return *engine().GetSystem<engine::AudioSystem>(); }
};

}  // namespace audio_test
