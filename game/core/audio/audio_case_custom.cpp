// AudioCaseCustom: self-release of dedicated sources.
#include "game/core/audio/audio_case_custom.h"

AudioCaseCustom::AudioCaseCustom(engine::AudioSource* source_, AudioController::AudioType type_, bool autoRelease_)
    : AudioCase(source_, type_), autoRelease(autoRelease_) {}

void AudioCaseCustom::OnPlayed() {
  if (autoRelease && endCoroutine.IsEmpty()) WaitForEnd();
}

void AudioCaseCustom::OnEnded() {
  if (!autoRelease) return;
  // The controller's list holds the case; keep it alive through the release.
  auto self = std::static_pointer_cast<AudioCaseCustom>(shared_from_this());
  AudioController::ReleaseCustomSource(self);
}
