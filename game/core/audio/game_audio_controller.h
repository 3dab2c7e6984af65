// GameAudioController: the game's named sounds and vibrations, one static
// call per event, for every screen and controller of the game. Sounds play
// through AudioController (so the audio settings' isAudioEnabled gates them
// too) when the player's sound is on ("volume" setting not 0); vibrations
// go to the phone's vibrator (engine::Vibration) when the player's
// vibration is on ("vibration" setting) and the audio settings allow it.
//
// Four calls that fire in bursts are throttled: each is ignored when it
// comes less than 0.07 s of scaled game time after the last one it let
// through. The stamps start at 0 (again with each audio set-up, which the
// game makes once per process), so calls in the first 0.07 s of game time
// are ignored. The three pitched sounds stamp only when sound is on;
// VibrateShort stamps before it looks at the switches, so a call made while
// vibration is off still blocks the next 0.07 s.
//
// The component itself sits in the game scene: at creation it starts a
// random music track, and before its first frame it pushes the stored
// volume to every source used so far. Without an audio controller (the
// start-up module did not run) nothing plays and nothing is logged.
// Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class GameAudioController : public engine::Component {
  ENGINE_OBJECT(GameAudioController)

 public:
  /// The component of the game scene; empty until one was created.
  static engine::Ref<GameAudioController> instance;

  /// The player's sound is on: the "volume" setting is not 0.
  static bool SoundEnabled();
  /// The player's vibration is on: the "vibration" setting.
  static bool VibrationEnabled();

  // --- Sounds (sound on) -------------------------------------------------------------------
  static void PlayButtonAudio();
  static void PlayFinishAudio();
  static void PlayObstacleHitAudio();
  static void PlayDrivingAwayAudio();
  /// The obstacle-hit sound at once, the short horn 0.1 s of scaled time later.
  static void PlayHornShortAudio();
  /// The long horn 0.1 s of scaled time later.
  static void PlayHornLongAudio();
  static void PlayBoomAudio();
  static void PlayPortalAudio();
  static void PlayHelicopterAudio();
  static void PlayWinAudio();
  static void PlayLoseAudio();
  static void PlayBulldozerAudio();
  static void PlayFireworkAudio();
  // Throttled, at the given pitch.
  static void PlayFinalCoinCollect(float pitch);
  static void PlayBounceSpawn(float pitch);
  static void PlayBounceHide(float pitch);

  // --- Vibrations (vibration on and allowed by the audio settings) --------------------------
  /// The short vibration; throttled.
  static void VibrateShort();
  /// The long vibration.
  static void VibrateLevelFinish();
  /// The explosion's vibration.
  static void VibrateBoom();

  /// Registers the instance and starts a random music track.
  void Awake() override;
  /// Pushes the stored volume to every source used so far.
  void Start() override;

  // Game time in seconds of the last call each throttle let through.
  static float lastVibrationTime;
  static float lastCoinCollectedSound;
  static float lastBounceSpawnSound;
  static float lastBounceHideSound;
};
