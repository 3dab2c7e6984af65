// AudioClip: creation from samples and from WAV files.
#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "engine/audio/wav_file.h"
#include "engine/core/asset_database.h"
#include "engine/core/log.h"

namespace engine {

// Builds clips whose channel count is in range and whose samples fill whole frames. LoadWav
// decodes a file with WavFile and ends in Create, so both ways of making a clip get the same
// corrections, while Load only looks up an asset by name and checks its type.
std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetName(std::move(name));
  clip->channels_ = std::clamp(channels, 1, WavFile::kMaxChannels);
  clip->frequency_ = frequency > 0 ? frequency : 44100;
  clip->frames_ = static_cast<int>(samples.size() / clip->channels_);
  // Drops an incomplete last frame: 7 stereo samples give 3 frames and keep 6 values, so the index
  // computed in Sample stays inside data_.
  samples.resize(static_cast<size_t>(clip->frames_) * clip->channels_);
  clip->data_ = std::move(samples);
  return clip;
}

AudioClip* AudioClip::Load(std::string_view name) {
  Asset* asset = AssetDatabase::LoadAsset(name);
  if (!asset) return nullptr;
  auto* clip = dynamic_cast<AudioClip*>(asset);
  if (!clip) Log::Error("AudioClip::Load: \"" + std::string(name) + "\" is not a sound");
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  WavData wav;
  std::string error;
  if (!WavFile::Read(path, wav, error)) {
    Log::Error("Cannot read the sound " + path + ": " + error);
    return nullptr;
  }
  return Create({}, std::move(wav.samples), wav.channels, wav.frequency);
}

}  // namespace engine
