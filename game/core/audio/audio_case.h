// AudioCase: the handle of one source playing a sound or music for the
// controller's Smart plays. It can start and stop the source again, fade
// its volume, and call back once the clip has had time to end (a routine
// on the tween runner's object, which lives across scene loads, waits the
// clip's length in scaled time).
//
// Cases are always owned through std::shared_ptr: the waiting routine keeps
// its case alive until it fires or is stopped. The source is a weak handle;
// every operation on a destroyed source does nothing.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/tween/tween_delegate.h"

namespace engine {
class AudioSource;
}

class AudioCase : public std::enable_shared_from_this<AudioCase> {
 public:
  /// Called once the clip has had time to end.
  using AudioCallback = TweenDelegate<>;

  AudioCase(engine::AudioSource* source, AudioController::AudioType type);
  virtual ~AudioCase() = default;
  AudioCase(const AudioCase&) = delete;
  AudioCase& operator=(const AudioCase&) = delete;

  /// Starts the source again.
  void Play();
  /// Stops the source and the wait for the clip's end.
  void Stop();
  /// Calls `callback` after the length of the source's clip; a later call replaces the wait.
  AudioCase& OnComplete(AudioCallback callback);
  /// Animates the volume to `value` over `time` seconds, stopping the source at the end when `stop`.
  void FadeOut(float value, float time, bool stop);
  /// Animates the volume to `value` over `time` seconds.
  void FadeIn(float value, float time);

  engine::Ref<engine::AudioSource> source;
  AudioController::AudioType type;
  AudioCallback onAudioEnded;
  /// The routine waiting for the clip's end; empty when none waits.
  engine::RoutineHandle endCoroutine;

 protected:
  /// After Play; dedicated sources that release themselves start their wait here.
  virtual void OnPlayed() {}
  /// After the callback of the clip's end.
  virtual void OnEnded() {}
  /// Starts (or restarts) the wait for the clip's end.
  void WaitForEnd();

 private:
  static engine::Routine EndRoutine(std::shared_ptr<AudioCase> audioCase, float seconds);
};
