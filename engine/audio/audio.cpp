// InstallAudio: registrations and the system; see audio.h.
#include "engine/audio/audio.h"

#include "engine/core/asset_database.h"
#include "engine/core/engine.h"

namespace engine {

// Makes the audio types, the WAV loader and the mixing system available to an engine, and returns
// the process-wide audio state to its defaults.
void InstallAudio(Engine& engine) {
  TypeRegistry::Register<AudioClip>();
  TypeRegistry::Register<AudioSource>();
  TypeRegistry::Register<AudioListener>();
  AssetDatabase::RegisterLoader(".wav", [](const std::filesystem::path& file) -> std::unique_ptr<Asset> {
    return AudioClip::LoadWav(file.string());
  });
  AudioListener::ResetMaster();
  Vibration::ClearRecorded();
  // Installing again on the same engine keeps the AudioSystem it already has.
  if (!engine.GetSystem<AudioSystem>()) engine.AddSystem<AudioSystem>();
}

}  // namespace engine
