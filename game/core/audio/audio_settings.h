// AudioSettings: the audio data asset the "Audio Controller" start-up module
// hands to AudioController: the three switches of the audio module, the
// music tracks, the game's sixteen named sounds and the three vibration
// lengths. Clips are assets too and live for the whole process, so the
// asset holds plain pointers to them; a clip the data leaves out is null
// and plays as "no clip" (logged by AudioController).
#pragma once

#include <vector>

#include "engine/core/asset.h"

namespace engine {
class AudioClip;
}

class AudioSettings : public engine::Asset {
  ENGINE_OBJECT(AudioSettings)

 public:
  /// The game's named sounds, in the order the data lists them.
  struct Sounds {
    static const engine::TypeInfo& StaticType();
    static void Reflect(engine::TypeBuilder<Sounds>& t);

    engine::AudioClip* finishAudioClip = nullptr;
    engine::AudioClip* obstacleHitAudioClip = nullptr;
    engine::AudioClip* drivingAwayAudioClip = nullptr;
    engine::AudioClip* finalCoinCollectClip = nullptr;
    engine::AudioClip* bounceSpawnAudioClip = nullptr;
    engine::AudioClip* bounceHideAudioClip = nullptr;
    engine::AudioClip* buttonAudioClip = nullptr;
    engine::AudioClip* hornShort = nullptr;
    engine::AudioClip* hornLong = nullptr;
    engine::AudioClip* boom = nullptr;
    engine::AudioClip* portal = nullptr;
    engine::AudioClip* helicopter = nullptr;
    engine::AudioClip* win = nullptr;
    engine::AudioClip* lose = nullptr;
    engine::AudioClip* bulldozer = nullptr;
    engine::AudioClip* firework = nullptr;
  };

  /// Vibration lengths in milliseconds.
  struct Vibrations {
    static const engine::TypeInfo& StaticType();
    static void Reflect(engine::TypeBuilder<Vibrations>& t);

    int shortVibration = 0;
    int longVibration = 0;
    int boomVibration = 0;
  };

  static void Reflect(engine::TypeBuilder<AudioSettings>& t);

  /// Looping music may play (otherwise the scene's own "sound" object carries the music).
  bool isMusicEnabled = true;
  /// Sounds may play.
  bool isAudioEnabled = true;
  /// The game may vibrate.
  bool isVibrationEnabled = true;
  /// The tracks PlayRandomMusic draws from.
  std::vector<engine::AudioClip*> musicAudioClips;
  Sounds sounds;
  Vibrations vibrations;
};
