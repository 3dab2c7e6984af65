// AudioCaseCustom: the case of a dedicated source handed out by
// AudioController::GetCustomSource. With autoRelease the source releases
// itself (stopped, forgotten, destroyed) once its clip has ended after Play
// or OnComplete; otherwise it stays until ReleaseCustomSource.
#pragma once

#include "game/core/audio/audio_case.h"

class AudioCaseCustom : public AudioCase {
 public:
  AudioCaseCustom(engine::AudioSource* source, AudioController::AudioType type, bool autoRelease);

  bool autoRelease = false;

 protected:
  void OnPlayed() override;
  void OnEnded() override;
};
