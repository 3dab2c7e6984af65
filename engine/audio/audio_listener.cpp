// AudioListener: master controls.
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioListener::SetVolume(float volume) {
  if (!std::isfinite(volume)) return;  // a NaN would silence (or blast) every later mix
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
