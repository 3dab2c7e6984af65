// AudioSystem: device set-up and the end-of-frame mix; see audio_system.h.
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Kept queued ahead of the device: enough to ride over an uneven frame, small
// enough that a button click is heard with the frame that caused it.
constexpr int kPrimeFrames = AudioSystem::kOutputRate / 25;
// More than this queued means the device stalled or the clock runs ahead of
// real time (the manual clock of tests): drop it rather than lag or grow.
constexpr uint32_t kMaxQueuedBytes = AudioSystem::kOutputRate / 4 * 2 * sizeof(float);

}  // namespace

AudioSystem::AudioSystem() {
  chunk_.reserve(static_cast<size_t>(kChunkFrames) * 2);
  OpenDevice();
}

AudioSystem::~AudioSystem() {
  if (device_ != 0 && SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_ && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); sounds play silently");
    return;
  }
  ownsSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("Audio: cannot open the sound device (") + SDL_GetError() + "); sounds play silently");
    return;
  }
  silence_.assign(static_cast<size_t>(kPrimeFrames) * 2, 0.0f);
  SDL_PauseAudioDevice(device_, 0);
}

const char* AudioSystem::driverName() const {
  if (device_ == 0) return "";
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

void AudioSystem::MixSources(float* out, int frames, int outputRate) {
  const float master = AudioListener::volume();
  for (AudioSource* s : AudioSource::activeSources()) s->Mix(out, frames, outputRate, master);
}

void AudioSystem::OnFrameEnd() {
  if (AudioListener::pause()) return;
  owedFrames_ += static_cast<double>(Time::unscaledDeltaTime()) * kOutputRate;
  int frames = static_cast<int>(owedFrames_);
  owedFrames_ -= frames;
  while (frames > 0) {
    const int n = std::min(frames, kChunkFrames);
    if (device_ != 0) {
      Queue(n);
    } else {
      MixSources(nullptr, n, kOutputRate);
    }
    framesMixed_ += static_cast<uint64_t>(n);
    frames -= n;
  }
}

void AudioSystem::Queue(int frames) {
  chunk_.assign(static_cast<size_t>(frames) * 2, 0.0f);  // within the reserved chunk: no allocation
  MixSources(chunk_.data(), frames, kOutputRate);
  for (float& s : chunk_) s = std::clamp(s, -1.0f, 1.0f);
  const Uint32 queued = SDL_GetQueuedAudioSize(device_);
  if (queued > kMaxQueuedBytes) SDL_ClearQueuedAudio(device_);
  if (queued == 0 || queued > kMaxQueuedBytes)
    SDL_QueueAudio(device_, silence_.data(), static_cast<Uint32>(silence_.size() * sizeof(float)));
  SDL_QueueAudio(device_, chunk_.data(), static_cast<Uint32>(chunk_.size() * sizeof(float)));
}

}  // namespace engine
