// GameAudioController: the named sounds, the switches and the throttles.
#include "game/core/audio/game_audio_controller.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/vibration.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/tween/tween.h"

using Sounds = AudioSettings::Sounds;

engine::Ref<GameAudioController> GameAudioController::instance;
float GameAudioController::lastVibrationTime = 0.0f;
float GameAudioController::lastCoinCollectedSound = 0.0f;
float GameAudioController::lastBounceSpawnSound = 0.0f;
float GameAudioController::lastBounceHideSound = 0.0f;

namespace {

constexpr float kThrottleSeconds = 0.07f;
constexpr float kHornDelay = 0.1f;

/// The audio set-up the stamps belong to (the object carrying its sources).
engine::ObjectId stampsOwner;

/// The stamps count from 0 for each audio set-up: once per process in the
/// game, but a restarted engine (and each test) starts its clock at 0 again
/// and must not be blocked by the stamps of the run before.
void ResetStampsOnNewSetUp() {
  AudioController* controller = AudioController::Instance();
  const engine::ObjectId owner = controller ? controller->TargetObject()->GetInstanceId() : engine::ObjectId{};
  if (owner == stampsOwner) return;
  stampsOwner = owner;
  GameAudioController::lastVibrationTime = 0.0f;
  GameAudioController::lastCoinCollectedSound = 0.0f;
  GameAudioController::lastBounceSpawnSound = 0.0f;
  GameAudioController::lastBounceHideSound = 0.0f;
}

/// Lets a call through when 0.07 s have passed since the last one, and stamps it.
bool Throttle(float& last) {
  ResetStampsOnNewSetUp();
  const float now = engine::Time::time();
  if (now - last < kThrottleSeconds) return false;
  last = now;
  return true;
}

/// Plays one of the named clips, when the audio module has settings to take it from.
void Play(engine::AudioClip* Sounds::*clip, float pitch = 1.0f) {
  if (AudioSettings* settings = AudioController::GetAudioSettings())
    AudioController::PlaySound(settings->sounds.*clip, 1.0f, pitch);
}

/// Vibrates for one of the three lengths, when vibration is on and allowed.
void Vibrate(int AudioSettings::Vibrations::*length) {
  if (!GameAudioController::VibrationEnabled()) return;
  AudioSettings* settings = AudioController::GetAudioSettings();
  if (!settings || !settings->isVibrationEnabled) return;
  engine::Vibration::Vibrate(static_cast<int64_t>(settings->vibrations.*length));
}

void PlayIfSoundOn(engine::AudioClip* Sounds::*clip) {
  if (GameAudioController::SoundEnabled()) Play(clip);
}

void PlayThrottled(engine::AudioClip* Sounds::*clip, float& last, float pitch) {
  if (!GameAudioController::SoundEnabled()) return;
  if (!Throttle(last)) return;
  Play(clip, pitch);
}

/// Schedules a named clip on the runner's frame-update list in scaled time.
void PlayLater(engine::AudioClip* Sounds::*clip) {
  // Nothing to schedule without an audio module (the tween runner may be missing as well).
  if (!AudioController::GetAudioSettings()) return;
  Tween::DelayedCall(kHornDelay, Tween::TweenCallback([clip] { Play(clip); }));
}

}  // namespace

bool GameAudioController::SoundEnabled() { return GameSettingsPrefs::Get<float>("volume") != 0.0f; }

bool GameAudioController::VibrationEnabled() { return GameSettingsPrefs::Get<bool>("vibration"); }

void GameAudioController::PlayButtonAudio() { PlayIfSoundOn(&Sounds::buttonAudioClip); }
void GameAudioController::PlayFinishAudio() { PlayIfSoundOn(&Sounds::finishAudioClip); }
void GameAudioController::PlayObstacleHitAudio() { PlayIfSoundOn(&Sounds::obstacleHitAudioClip); }
void GameAudioController::PlayDrivingAwayAudio() { PlayIfSoundOn(&Sounds::drivingAwayAudioClip); }
void GameAudioController::PlayBoomAudio() { PlayIfSoundOn(&Sounds::boom); }
void GameAudioController::PlayPortalAudio() { PlayIfSoundOn(&Sounds::portal); }
void GameAudioController::PlayHelicopterAudio() { PlayIfSoundOn(&Sounds::helicopter); }
void GameAudioController::PlayWinAudio() { PlayIfSoundOn(&Sounds::win); }
void GameAudioController::PlayLoseAudio() { PlayIfSoundOn(&Sounds::lose); }
void GameAudioController::PlayBulldozerAudio() { PlayIfSoundOn(&Sounds::bulldozer); }
void GameAudioController::PlayFireworkAudio() { PlayIfSoundOn(&Sounds::firework); }

void GameAudioController::PlayHornShortAudio() {
  if (!SoundEnabled()) return;
  Play(&Sounds::obstacleHitAudioClip);
  PlayLater(&Sounds::hornShort);
}

void GameAudioController::PlayHornLongAudio() {
  if (!SoundEnabled()) return;
  PlayLater(&Sounds::hornLong);
}

void GameAudioController::PlayFinalCoinCollect(float pitch) {
  PlayThrottled(&Sounds::finalCoinCollectClip, lastCoinCollectedSound, pitch);
}

void GameAudioController::PlayBounceSpawn(float pitch) {
  PlayThrottled(&Sounds::bounceSpawnAudioClip, lastBounceSpawnSound, pitch);
}

void GameAudioController::PlayBounceHide(float pitch) {
  PlayThrottled(&Sounds::bounceHideAudioClip, lastBounceHideSound, pitch);
}

void GameAudioController::VibrateShort() {
  if (!Throttle(lastVibrationTime)) return;
  Vibrate(&AudioSettings::Vibrations::shortVibration);
}

void GameAudioController::VibrateLevelFinish() { Vibrate(&AudioSettings::Vibrations::longVibration); }

void GameAudioController::VibrateBoom() { Vibrate(&AudioSettings::Vibrations::boomVibration); }

void GameAudioController::Awake() {
  instance = this;
  AudioController::PlayRandomMusic();
}

void GameAudioController::Start() { AudioController::SetVolume(GameSettingsPrefs::Get<float>("volume")); }

ENGINE_REGISTER_TYPE(GameAudioController);
