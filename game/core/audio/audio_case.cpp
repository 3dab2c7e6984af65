// AudioCase: playback, the end-of-clip wait and fades of one source.
#include "game/core/audio/audio_case.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/core/animation/tween_extensions.h"
#include "game/core/tween/tween.h"

// Plays one source and runs its end callback after a timed wait. OnComplete stores the callback
// and starts EndRoutine, which holds the case alive; Stop cancels that wait. Fades run as volume
// tweens.
AudioCase::AudioCase(engine::AudioSource* source_, AudioController::AudioType type_) : source(source_), type(type_) {}

void AudioCase::Play() {
  if (engine::AudioSource* s = source.Get()) s->Play();
  OnPlayed();
}

void AudioCase::Stop() {
  if (engine::AudioSource* s = source.Get()) s->Stop();
  if (!endCoroutine.IsEmpty()) {
    Tween::StopRoutine(endCoroutine);
    endCoroutine = {};
  }
}

AudioCase& AudioCase::OnComplete(AudioCallback callback) {
  onAudioEnded = std::move(callback);
  WaitForEnd();
  return *this;
}

void AudioCase::WaitForEnd() {
  if (!endCoroutine.IsEmpty()) Tween::StopRoutine(endCoroutine);
  endCoroutine = {};
  engine::AudioSource* s = source.Get();
  // Without a source or clip the wait is zero seconds, but the callback still runs.
  const float seconds = s && s->clip ? s->clip->length() : 0.0f;
  endCoroutine = Tween::RunRoutine(EndRoutine(shared_from_this(), seconds));
}

engine::Routine AudioCase::EndRoutine(std::shared_ptr<AudioCase> audioCase, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Cleared before the callback, so a Stop or OnComplete made inside it does not try to stop this
  // running routine.
  audioCase->endCoroutine = {};
  // Moved out first: the callback may set a new one.
  AudioCallback callback = std::move(audioCase->onAudioEnded);
  audioCase->onAudioEnded.Clear();
  callback();
  audioCase->OnEnded();
}

void AudioCase::FadeOut(float value, float time, bool stop) {
  engine::AudioSource* s = source.Get();
  if (!s) return;
  auto fade = TweenExtensions::DOVolume(s, value, time);
  if (!stop) return;
  // A weak pointer keeps the fade from prolonging the case's life; if the case is gone, the source
  // is not stopped.
  std::weak_ptr<AudioCase> self = weak_from_this();
  fade->OnComplete(TweenDelegate<>(s, [self] {
    if (auto audioCase = self.lock()) audioCase->Stop();
  }));
}

void AudioCase::FadeIn(float value, float time) {
  if (engine::AudioSource* s = source.Get()) TweenExtensions::DOVolume(s, value, time);
}
