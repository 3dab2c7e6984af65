// AudioListener: the ears of the scene and the master controls of all sound.
// Sound is flat (no positions), so a listener component only marks where the
// ears would be; the master volume and pause are process-wide and apply
// whether or not a listener exists. InstallAudio resets them.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
  ENGINE_OBJECT(AudioListener)

 public:
  /// Master volume, 0..1, applied on top of every source's volume.
  static float volume() { return volume_; }
  /// Sets the master volume, clamped to 0..1.
  static void SetVolume(float volume);
  /// While paused, no source plays or advances (one-shots included).
  static bool pause() { return pause_; }
  static void SetPause(bool paused) { pause_ = paused; }
  /// Full volume, not paused.
  static void ResetMaster() { volume_ = 1.0f; pause_ = false; }

 private:
  static inline float volume_ = 1.0f;
  static inline bool pause_ = false;
};

}  // namespace engine
