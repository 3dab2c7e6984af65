// AudioSettings: the fields as data files name them.
#include "game/core/audio/audio_settings.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/field_codec.h"

using engine::TypeBuilder;

// The nested records are registered under qualified names so that they never
// clash with another class's "Sounds".
const engine::TypeInfo& AudioSettings::Sounds::StaticType() {
  // The function-local static runs Build on the first call only; later calls return the same
  // TypeInfo.
  static const engine::TypeInfo& info = engine::TypeRegistry::Build<Sounds>("AudioSettings.Sounds");
  return info;
}

// The strings are the names used in data files, so renaming a member is harmless while its string
// stays, but changing a string cuts off data written under the old name. A new sound needs both a
// member in the struct and an entry here.
void AudioSettings::Sounds::Reflect(TypeBuilder<Sounds>& t) {
  t.Field("finishAudioClip", &Sounds::finishAudioClip)
      .Field("obstacleHitAudioClip", &Sounds::obstacleHitAudioClip)
      .Field("drivingAwayAudioClip", &Sounds::drivingAwayAudioClip)
      .Field("finalCoinCollectClip", &Sounds::finalCoinCollectClip)
      .Field("bounceSpawnAudioClip", &Sounds::bounceSpawnAudioClip)
      .Field("bounceHideAudioClip", &Sounds::bounceHideAudioClip)
      .Field("buttonAudioClip", &Sounds::buttonAudioClip)
      .Field("hornShort", &Sounds::hornShort)
      .Field("hornLong", &Sounds::hornLong)
      .Field("boom", &Sounds::boom)
      .Field("portal", &Sounds::portal)
      .Field("helicopter", &Sounds::helicopter)
      .Field("win", &Sounds::win)
      .Field("lose", &Sounds::lose)
      .Field("bulldozer", &Sounds::bulldozer)
      .Field("firework", &Sounds::firework);
}

const engine::TypeInfo& AudioSettings::Vibrations::StaticType() {
  // As with Sounds, the type is built on first use under its qualified name, and the reference
  // stays bound to that one result.
  static const engine::TypeInfo& info = engine::TypeRegistry::Build<Vibrations>("AudioSettings.Vibrations");
  return info;
}

void AudioSettings::Vibrations::Reflect(TypeBuilder<Vibrations>& t) {
  t.Field("shortVibration", &Vibrations::shortVibration)
      .Field("longVibration", &Vibrations::longVibration)
      .Field("boomVibration", &Vibrations::boomVibration);
}

// The two nested records are listed as single fields; their own members come from the Reflect
// methods above.
void AudioSettings::Reflect(TypeBuilder<AudioSettings>& t) {
  t.Field("isMusicEnabled", &AudioSettings::isMusicEnabled)
      .Field("isAudioEnabled", &AudioSettings::isAudioEnabled)
      .Field("isVibrationEnabled", &AudioSettings::isVibrationEnabled)
      .Field("musicAudioClips", &AudioSettings::musicAudioClips)
      .Field("sounds", &AudioSettings::sounds)
      .Field("vibrations", &AudioSettings::vibrations);
}

// Registers the outer asset type by macro, whereas the nested structs define StaticType by hand.
ENGINE_REGISTER_TYPE(AudioSettings);
