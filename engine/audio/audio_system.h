// AudioSystem: the engine system that mixes every playing source and feeds
// the sound device. It runs at the end of each frame (OnFrameEnd): the
// frame's unscaled time, in output frames, is mixed from every enabled
// source in the order they were enabled, scaled by the master volume, and
// queued on the device. Without a device (no driver, a failed open) the same
// pass advances the sources without producing samples, so game code and
// tests see the same states everywhere. SDL's "dummy" driver (CI) opens a
// device that discards what it gets.
//
// Everything happens on the main thread: the device only reads the queue.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kOutputRate = 44100;
  static constexpr int kChunkFrames = 1024;

  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void OnFrameEnd() override;

  /// A device is open and being fed.
  bool hasDevice() const { return device_ != 0; }
  /// The name of SDL's audio driver in use ("dummy", "pulseaudio"...), empty without a device.
  const char* driverName() const;
  /// Output frames mixed since the system started (for tests and diagnostics).
  uint64_t framesMixed() const { return framesMixed_; }
  /// The last chunk mixed, interleaved stereo; empty until something was mixed with a device.
  const std::vector<float>& lastChunk() const { return chunk_; }

  /// Mixes `frames` output frames of every active source into `out` (null: advance only).
  static void MixSources(float* out, int frames, int outputRate);

 private:
  void OpenDevice();
  void Queue(int frames);

  uint32_t device_ = 0;
  bool ownsSubsystem_ = false;
  double owedFrames_ = 0.0;
  uint64_t framesMixed_ = 0;
  std::vector<float> chunk_;
  std::vector<float> silence_;
};

}  // namespace engine
