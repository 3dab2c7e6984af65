// TweenCaseAudioSourceVolume: animates the volume of an audio source.
#pragma once

#include "engine/audio/audio_source.h"
#include "game/core/animation/tween_case_function.h"

class TweenCaseAudioSourceVolume : public TweenCaseFunction<engine::AudioSource, float> {
 public:
  /// Reads the start value from the target now.
  TweenCaseAudioSourceVolume(engine::AudioSource* tweenObject, float resultValue);

  /// The value at the eased progress, unclamped.
  void Invoke() override;
  /// The result value.
  void DefaultComplete() override;

 private:
  void Apply(float value);
};
