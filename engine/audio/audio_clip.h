// AudioClip: a decoded sound asset (mono or stereo float samples at the
// file's own rate). Clips come from ".wav" files under the asset folder,
// loaded by name through the AssetDatabase ("sounds/boom"), or are made by
// code. Like every asset, a clip lives for the whole process, so sources
// and settings hold plain pointers to it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class AudioClip : public Asset {
  ENGINE_OBJECT(AudioClip)

 public:
  AudioClip() = default;

  /// A clip made by code from interleaved samples in -1..1 (channels 1 or 2, frequency in Hz).
  static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
  /// The clip called `name` (a path under the asset folder without ".wav"); null with an error when missing.
  static AudioClip* Load(std::string_view name);
  /// The loader registered for ".wav" files: null, with an error naming the file, when unreadable.
  static std::unique_ptr<AudioClip> LoadWav(const std::string& path);

  /// Length in seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
  /// Sample frames (samples per channel).
  int samples() const { return frames_; }
  int channels() const { return channels_; }
  /// Sample rate in Hz.
  int frequency() const { return frequency_; }
  /// The interleaved samples (samples() * channels() of them).
  const float* data() const { return data_.data(); }
  /// Sample `frame` of `channel` (channel clamped to the clip's; frames outside read as silence).
  float Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_) return 0.0f;
    return data_[static_cast<size_t>(frame) * channels_ + (channel < channels_ ? channel : channels_ - 1)];
  }

 private:
  std::vector<float> data_;
  int frames_ = 0;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
