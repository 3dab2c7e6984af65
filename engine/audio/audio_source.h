// AudioSource: plays clips on an object. One main clip (Play, Stop, Pause,
// time, loop) and up to kMaxOneShots overlapping one-shots (PlayOneShot).
// Sound is flat: volume and pitch apply, position does not.
//
// Play positions advance at the end of each frame (AudioSystem::OnFrameEnd,
// by the frame's unscaled time), whether or not an audio device is open, so
// isPlaying and time() behave the same on a phone, on a desktop and in tests
// with the manual clock. A clip started during a frame begins to advance at
// the end of the next frame, so a clip of length L at pitch p reports
// playing for L / p seconds of later frames.
//
// Enabled sources on active objects join one list in OnEnable and leave it
// in OnDisable (which also stops them); the audio system walks that list.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
  ENGINE_OBJECT(AudioSource)

 public:
  static constexpr int kMaxOneShots = 8;
  static constexpr float kMaxPitch = 3.0f;

  // --- Editor fields (data files use these names) ----------------------------
  /// The clip Play() starts; changing it does not affect a clip already playing.
  AudioClip* clip = nullptr;
  /// 0..1 (clamped when mixed).
  float volume = 1.0f;
  /// Playback speed and pitch together, 0..kMaxPitch (clamped when mixed); 0 holds the sound still.
  float pitch = 1.0f;
  /// The main clip starts again at its end instead of stopping (one-shots never loop).
  bool loop = false;
  /// Silent, but positions still advance.
  bool mute = false;
  /// Play() each time the source becomes enabled on an active object.
  bool playOnAwake = true;
  /// Kept for data and code that set it; all sound here is two-dimensional.
  float spatialBlend = 0.0f;

  // --- Playback ------------------------------------------------------------------
  /// Starts the main clip: from 0 when it is playing or paused, else from time().
  /// A null or empty clip plays nothing and leaves the source not playing.
  /// Refused with a warning on a disabled source or an inactive object.
  void Play();
  /// Stops the main clip and every one-shot; time goes back to 0.
  void Stop();
  /// Holds the main clip and the one-shots where they are.
  void Pause();
  void UnPause();
  /// The main clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Position of the main clip in seconds.
  float time() const;
  /// Moves the main clip to `seconds`, clamped to its length.
  void SetTime(float seconds);
  /// Plays `oneShot` once over whatever plays, at volume × volumeScale; when all slots
  /// are busy the one closest to its end gives way. A null clip logs a warning.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

  // --- The mixer's side -----------------------------------------------------------
  /// Enabled sources on active objects. Pointers are for this call only.
  static const std::vector<AudioSource*>& activeSources();
  /// Adds `frames` frames of this source to the interleaved stereo `out` (null: advance
  /// only) at `outputRate` Hz, scaled by `masterGain`, and advances every voice.
  void Mix(float* out, int frames, int outputRate, float masterGain);

  // --- Callbacks ----------------------------------------------------------------------
  /// Joins the list; plays when playOnAwake is set.
  void OnEnable() override;
  /// Stops and leaves the list.
  void OnDisable() override;
  ~AudioSource() override;

  static void Reflect(TypeBuilder<AudioSource>& t);

 private:
  struct Voice {
    AudioClip* clip = nullptr;
    double position = 0.0;  ///< in the clip's frames
    float volumeScale = 1.0f;
    int startFrame = -1;    ///< frame of the call that started it; it advances from later frames
    bool active = false;
  };

  void MixVoice(Voice& v, bool looping, float gain, float* out, int frames, int outputRate, float speed);
  void Unlist();

  Voice main_;
  std::array<Voice, kMaxOneShots> oneShots_{};
  bool paused_ = false;
};

}  // namespace engine
