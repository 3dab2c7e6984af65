// TweenCaseAudioSourceVolume: reads and writes its property.
#include "game/core/animation/tween_case_audio_source_volume.h"

TweenCaseAudioSourceVolume::TweenCaseAudioSourceVolume(engine::AudioSource* tweenObject_, float resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  // With no target, startValue stays 0.
  if (engine::AudioSource* t = Target()) startValue = t->volume;
}

// From 0.2 to 1, an eased 0.5 writes 0.6 and an overshoot of 1.1 writes 1.08.
void TweenCaseAudioSourceVolume::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseAudioSourceVolume::DefaultComplete() { Apply(resultValue); }

void TweenCaseAudioSourceVolume::Apply(float value) {
  // Looked up on each write, as the source may be gone since the last one.
  engine::AudioSource* t = Target();
  if (!t) return;
  t->volume = value;
}
