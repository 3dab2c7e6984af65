// AudioController: the game's sound and music playback. One controller is
// set up per process by the "Audio Controller" start-up module, on the
// start-up object that lives across scene loads: it keeps a pool of audio
// sources there (4 at first, one more whenever all are busy, without limit),
// plays sounds and music through them as the AudioSettings asset allows, and
// applies the stored "volume" setting.
//
// The operations are static and act on the registered controller. The
// controller counts as registered while the object carrying its sources is
// alive; once that object is gone (the engine shut down, a restart) a new
// set-up takes its place. With no controller every operation does nothing
// and logs nothing: the game then simply runs without sound, as it does in
// the tests of parts that never start the audio module.
//
// Sources and the cases handed out are held through weak handles; a source
// destroyed behind the controller's back is skipped. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

class AudioCase;
class AudioCaseCustom;
class AudioSettings;

class AudioController : public std::enable_shared_from_this<AudioController> {
 public:
  enum class AudioType { Music = 0, Sound = 1 };

  /// Sources created at set-up.
  static constexpr int AUDIO_SOURCES_AMOUNT = 4;

  AudioController() = default;
  AudioController(const AudioController&) = delete;
  AudioController& operator=(const AudioController&) = delete;

  /// Registers this controller and creates its sources on `target`. A second
  /// set-up while one is registered logs "[Audio Controller]: Module already
  /// exists!" and leaves the first in force. Call on a shared_ptr-owned
  /// controller: the registry keeps it alive from then on.
  void Init(AudioSettings* audioSettings, engine::GameObject* target);

  // --- Playback --------------------------------------------------------------------
  /// Plays `clip` once on a free source at the stored volume x volumePercentage
  /// and `pitch`, when the settings allow sounds.
  static void PlaySound(engine::AudioClip* clip, float volumePercentage = 1.0f, float pitch = 1.0f);
  /// Loops `clip` on a free source at the stored volume x volumePercentage, when
  /// the settings allow music; otherwise sets the scene's "sound" object's own
  /// source to volume 1 (stored volume above 0) or 0.
  static void PlayMusic(engine::AudioClip* clip, float volumePercentage = 1.0f);
  /// PlayMusic with a random track of the settings (no clip when the list is empty).
  static void PlayRandomMusic();
  /// Releases the music and starts a random track again.
  static void RestartMusic();
  /// As PlaySound and PlayMusic, but hand back the case of the source used (null without a controller).
  static std::shared_ptr<AudioCase> PlaySmartSound(engine::AudioClip* clip, float volumePercentage = 1.0f,
                                                   float pitch = 1.0f);
  static std::shared_ptr<AudioCase> PlaySmartMusic(engine::AudioClip* clip, float volumePercentage = 1.0f);

  // --- Dedicated sources -------------------------------------------------------------
  /// A new source outside the pool, kept until released (or, with autoRelease,
  /// until its clip ends after OnComplete or Play).
  static std::shared_ptr<AudioCaseCustom> GetCustomSource(bool autoRelease, AudioType audioType);
  /// Stops the case's source, forgets it and destroys it.
  static void ReleaseCustomSource(const std::shared_ptr<AudioCaseCustom>& audioCase);

  // --- Stopping ---------------------------------------------------------------------
  /// Stops the case's source as a sound or as music, after a fade of fadeTime seconds when above 0.
  static void StopStream(const AudioCase& audioCase, float fadeTime = 0.0f);
  static void StopSound(engine::AudioSource* source, float fadeTime = 0.0f);
  static void StopMusic(engine::AudioSource* source, float fadeTime = 0.0f);
  /// Stop and forget: everything, the music, the sounds, the dedicated sources.
  static void ReleaseStreams();
  static void ReleaseMusic();
  static void ReleaseSounds();
  static void ReleaseCustomStreams();

  // --- Volume and switches -------------------------------------------------------------
  /// Stores the "volume" setting and gives every source used so far that volume.
  static void SetVolume(float volume);
  /// The "volume" setting.
  static float GetVolume();
  /// The settings' isAudioEnabled / isVibrationEnabled; without settings one
  /// info line "[Audio Controller]: Audio settings are missing" and false.
  static bool IsAudioModuleEnabled();
  static bool IsVibrationModuleEnabled();
  /// The settings' isVibrationEnabled and the "vibration" setting.
  static bool IsVibrationEnabled();
  /// The registered controller's settings; null without one (quietly).
  static AudioSettings* GetAudioSettings();

  // --- Loading ------------------------------------------------------------------------
  /// Loads "<fileName>.wav" from the app's read-only data folder (the asset
  /// folder) through a "file://" address and hands the clip to `callback`
  /// (null, with an error line, when the file is missing or unreadable).
  static void LoadAudioClipFromStreamingAssets(const std::string& fileName,
                                               const std::function<void(engine::AudioClip*)>& callback);

  // --- Read-only views -------------------------------------------------------------------
  /// The registered controller, or null.
  static AudioController* Instance();
  /// Sources created so far (pooled and dedicated).
  int LastSourceID() const { return lastSourceID; }
  /// The object carrying the sources.
  engine::GameObject* TargetObject() const;
  const std::vector<engine::Ref<engine::AudioSource>>& AudioSources() const { return audioSources; }
  const std::vector<engine::Ref<engine::AudioSource>>& ActiveSounds() const { return activeSounds; }
  const std::vector<engine::Ref<engine::AudioSource>>& ActiveMusic() const { return activeMusic; }
  const std::vector<std::shared_ptr<AudioCaseCustom>>& ActiveCustomSourcesCases() const {
    return activeCustomSourcesCases;
  }

 private:
  friend class AudioCase;

  /// The first pooled source not playing; a new one appended when all play.
  engine::AudioSource* GetAudioSource();
  /// One more source on the target object, reset as a sound source.
  engine::AudioSource* AddAudioSource();
  /// A new source on the target object (pooled or dedicated), prepared for `type`; counted in lastSourceID.
  engine::AudioSource* CreateSource(AudioType type);
  /// Prepares a source for a use of `type`: loop for music, no clip, stored volume, pitch 1, flat.
  static void SetSourceDefaultSettings(engine::AudioSource* source, AudioType type);
  /// Starts `clip` on a free source; null when no source could be had (the callers check the settings).
  engine::AudioSource* Start(engine::AudioClip* clip, AudioType type, float volumePercentage, float pitch);
  /// PlaySound and PlayMusic: the source used and remembered, or null when nothing started.
  static engine::AudioSource* StartSound(engine::AudioClip* clip, float volumePercentage, float pitch);
  static engine::AudioSource* StartMusic(engine::AudioClip* clip, float volumePercentage);
  /// Sets the volume of the scene's own music source when music is off.
  static void SetSceneMusicVolume();
  static void Remember(std::vector<engine::Ref<engine::AudioSource>>& list, engine::AudioSource* source);
  static void StopAndClear(std::vector<engine::Ref<engine::AudioSource>>& list);
  static void StopWithFade(engine::AudioSource* source, float fadeTime);

  static std::shared_ptr<AudioController> instance;

  int lastSourceID = 0;
  engine::Ref<engine::GameObject> targetGameObject;
  AudioSettings* audioSettings = nullptr;
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  std::vector<engine::Ref<engine::AudioSource>> activeSounds;
  std::vector<engine::Ref<engine::AudioSource>> activeMusic;
  std::vector<std::shared_ptr<AudioCaseCustom>> activeCustomSourcesCases;
};
