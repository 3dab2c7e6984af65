// AudioController: the source pool, playback, volume and the switches.
#include "game/core/audio/audio_controller.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/animation/core_extensions.h"
#include "game/core/animation/tween_extensions.h"
#include "game/core/audio/audio_case.h"
#include "game/core/audio/audio_case_custom.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/settings/game_settings_prefs.h"
#include "game/core/tween/tween_case.h"
#include "game/core/tween/tween_delegate.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Log;
using engine::Ref;

// Turns static play, stop and volume calls into work on the AudioSource components of one target
// object. Playback runs through Start, which takes an idle pooled source, resets it, scales its
// volume and plays it; StartSound or StartMusic then remembers it in activeSounds or activeMusic.
// Those lists and the dedicated cases are what the volume and release calls walk, while
// audioSources keeps forgotten sources ready for reuse. Init has to register a controller first,
// because playback and dedicated sources look it up through Instance and back out on null.
std::shared_ptr<AudioController> AudioController::instance;

// Checks come before any change of state, so a refused call leaves this object and the registered
// controller as they were. A controller whose target object has died no longer blocks a new one;
// assigning instance drops the registry's hold on it.
void AudioController::Init(AudioSettings* settings, GameObject* target) {
  if (Instance()) {
    Log::Info("[Audio Controller]: Module already exists!");
    return;
  }
  // For a controller not owned by a shared_ptr this gives null, where shared_from_this() would
  // throw, so the mistake ends in a log line.
  std::shared_ptr<AudioController> self = weak_from_this().lock();
  if (!self) {
    Log::Error("[AudioController]: Create the controller with std::make_shared before calling Init; it was not set up.");
    return;
  }
  if (!target) {
    Log::Error("[AudioController]: There is no object to carry the audio sources; the controller was not set up.");
    return;
  }
  // Registration precedes the settings check: with null settings the controller still counts as
  // registered but has no pooled sources, and StartSound and StartMusic return null.
  // GetCustomSource needs only the target object and works even then.
  instance = std::move(self);
  targetGameObject = target;
  audioSettings = settings;
  if (!audioSettings) {
    Log::Error(
        "[AudioController]: Audio Settings is NULL! Please assign audio settings scriptable on Audio Controller "
        "script.");
    return;
  }
  for (int i = 0; i < AUDIO_SOURCES_AMOUNT; ++i) AddAudioSource();
}

// The static pointer outlives the target object, so the weak handle is tested too; a controller
// whose object is gone looks absent, which lets Init accept a successor. Fetch the borrowed result
// per call rather than keeping it.
AudioController* AudioController::Instance() {
  return instance && instance->targetGameObject.IsAlive() ? instance.get() : nullptr;
}

GameObject* AudioController::TargetObject() const { return targetGameObject.Get(); }

// --- Sources ------------------------------------------------------------------------------

AudioSource* AudioController::CreateSource(AudioType type) {
  GameObject* target = targetGameObject.Get();
  if (!target) return nullptr;
  ++lastSourceID;
  auto* source = target->AddComponent<AudioSource>();
  if (source) SetSourceDefaultSettings(source, type);
  return source;
}

AudioSource* AudioController::AddAudioSource() {
  AudioSource* source = CreateSource(AudioType::Sound);
  if (source) audioSources.emplace_back(source);
  return source;
}

// A destroyed source gives null from its handle and is passed over, though its entry stays in the
// list. With the four initial sources playing, the next call appends a fifth, which later calls
// can reuse.
AudioSource* AudioController::GetAudioSource() {
  for (const Ref<AudioSource>& ref : audioSources)
    if (AudioSource* source = ref.Get(); source && !source->isPlaying()) return source;
  return AddAudioSource();
}

// Clears what an earlier use may have left on a pooled source, such as the loop flag of music or
// the zero volume after a fade. Start calls this before it sets clip, volume and pitch; the other
// order would wipe them.
void AudioController::SetSourceDefaultSettings(AudioSource* source, AudioType type) {
  source->loop = type == AudioType::Music;
  source->clip = nullptr;
  source->volume = GetVolume();
  source->pitch = 1.0f;
  source->spatialBlend = 0.0f;
  source->mute = false;
  source->playOnAwake = false;
}

void AudioController::Remember(std::vector<Ref<AudioSource>>& list, AudioSource* source) {
  // Each source once: SetVolume walks these lists, which must not grow with every sound played.
  if (std::find(list.begin(), list.end(), Ref<AudioSource>(source)) == list.end()) list.emplace_back(source);
}

AudioSource* AudioController::Start(AudioClip* clip, AudioType type, float volumePercentage, float pitch) {
  AudioSource* source = GetAudioSource();
  if (!source) return nullptr;
  SetSourceDefaultSettings(source, type);
  if (!clip) Log::Error("[AudioController]: Audio clip is null");
  source->clip = clip;
  // With a stored volume of 0.5 and a percentage of 0.8 the source plays at 0.4.
  source->volume = GetVolume() * volumePercentage;
  source->pitch = pitch;
  // A source without a clip plays nothing and stays free for the next call.
  source->Play();
  return source;
}

// --- Playback --------------------------------------------------------------------------------

AudioSource* AudioController::StartSound(AudioClip* clip, float volumePercentage, float pitch) {
  AudioController* controller = Instance();
  if (!controller || !controller->audioSettings || !controller->audioSettings->isAudioEnabled) return nullptr;
  AudioSource* source = controller->Start(clip, AudioType::Sound, volumePercentage, pitch);
  if (source) Remember(controller->activeSounds, source);
  return source;
}

AudioSource* AudioController::StartMusic(AudioClip* clip, float volumePercentage) {
  AudioController* controller = Instance();
  if (!controller || !controller->audioSettings) return nullptr;
  if (!controller->audioSettings->isMusicEnabled) {
    SetSceneMusicVolume();
    return nullptr;
  }
  // Music already playing is not stopped here: its source is busy, so a second call loops its clip
  // on another source beside it. RestartMusic therefore releases the music first.
  AudioSource* source = controller->Start(clip, AudioType::Music, volumePercentage, 1.0f);
  if (!source) return nullptr;
  Log::Info("[AudioController]: Audio clip on");
  Remember(controller->activeMusic, source);
  return source;
}

void AudioController::PlaySound(AudioClip* clip, float volumePercentage, float pitch) {
  StartSound(clip, volumePercentage, pitch);
}

std::shared_ptr<AudioCase> AudioController::PlaySmartSound(AudioClip* clip, float volumePercentage, float pitch) {
  AudioSource* source = StartSound(clip, volumePercentage, pitch);
  return source ? std::make_shared<AudioCase>(source, AudioType::Sound) : nullptr;
}

void AudioController::PlayMusic(AudioClip* clip, float volumePercentage) { StartMusic(clip, volumePercentage); }

std::shared_ptr<AudioCase> AudioController::PlaySmartMusic(AudioClip* clip, float volumePercentage) {
  AudioSource* source = StartMusic(clip, volumePercentage);
  return source ? std::make_shared<AudioCase>(source, AudioType::Music) : nullptr;
}

void AudioController::PlayRandomMusic() {
  AudioController* controller = Instance();
  if (!controller || !controller->audioSettings) return;
  // The result points at an element of the list, hence the double pointer. A null one still goes
  // on to PlayMusic as a null clip, so with music switched off the scene's source is updated even
  // for an empty list.
  AudioClip* const* track = CoreExtensions::GetRandomItem(controller->audioSettings->musicAudioClips);
  PlayMusic(track ? *track : nullptr, 1.0f);
}

void AudioController::RestartMusic() {
  ReleaseMusic();
  PlayRandomMusic();
}

void AudioController::SetSceneMusicVolume() {
  // The scene carries its own music on "sound" when the controller's music is off.
  GameObject* holder = GameObject::Find("sound");
  AudioSource* source = holder ? holder->GetComponent<AudioSource>() : nullptr;
  if (!source) return;
  source->volume = GetVolume() != 0.0f ? 1.0f : 0.0f;
}

// --- Dedicated sources ------------------------------------------------------------------------

std::shared_ptr<AudioCaseCustom> AudioController::GetCustomSource(bool autoRelease, AudioType audioType) {
  AudioController* controller = Instance();
  if (!controller) return nullptr;
  AudioSource* source = controller->CreateSource(audioType);
  if (!source) return nullptr;
  auto audioCase = std::make_shared<AudioCaseCustom>(source, audioType, autoRelease);
  controller->activeCustomSourcesCases.push_back(audioCase);
  return audioCase;
}

// Pass a shared_ptr of your own, not a reference to an element of activeCustomSourcesCases: the
// erase shifts and destroys elements while audioCase is still in use. OnEnded and
// ReleaseCustomStreams both hold separate copies. Without a registered controller the source is
// still destroyed.
void AudioController::ReleaseCustomSource(const std::shared_ptr<AudioCaseCustom>& audioCase) {
  if (!audioCase) return;
  audioCase->Stop();
  AudioSource* source = audioCase->source.Get();
  if (AudioController* controller = Instance()) {
    auto& cases = controller->activeCustomSourcesCases;
    cases.erase(std::remove(cases.begin(), cases.end(), audioCase), cases.end());
  }
  if (source) engine::Object::Destroy(source);
}

// --- Stopping ----------------------------------------------------------------------------------

void AudioController::StopWithFade(AudioSource* source, float fadeTime) {
  if (!source) return;
  if (fadeTime <= 0.0f) {
    source->Stop();
    return;
  }
  // The fade outlasts this call, so the callback captures a weak handle instead of the raw
  // pointer; a source destroyed meanwhile is left alone.
  Ref<AudioSource> ref(source);
  TweenExtensions::DOVolume(source, 0.0f, fadeTime)->OnComplete(TweenDelegate<>(source, [ref] {
    if (AudioSource* s = ref.Get()) s->Stop();
  }));
}

void AudioController::StopStream(const AudioCase& audioCase, float fadeTime) {
  if (audioCase.type == AudioType::Sound)
    StopSound(audioCase.source.Get(), fadeTime);
  else
    StopMusic(audioCase.source.Get(), fadeTime);
}

void AudioController::StopSound(AudioSource* source, float fadeTime) { StopWithFade(source, fadeTime); }

void AudioController::StopMusic(AudioSource* source, float fadeTime) { StopWithFade(source, fadeTime); }

// Pooled sources forgotten here stay in audioSources and can be handed out again; SetVolume passes
// them by until they are next remembered.
void AudioController::StopAndClear(std::vector<Ref<AudioSource>>& list) {
  for (const Ref<AudioSource>& ref : list)
    if (AudioSource* source = ref.Get()) source->Stop();
  list.clear();
}

void AudioController::ReleaseStreams() {
  ReleaseMusic();
  ReleaseSounds();
  ReleaseCustomStreams();
}

void AudioController::ReleaseMusic() {
  if (AudioController* controller = Instance()) StopAndClear(controller->activeMusic);
}

void AudioController::ReleaseSounds() {
  if (AudioController* controller = Instance()) StopAndClear(controller->activeSounds);
}

void AudioController::ReleaseCustomStreams() {
  AudioController* controller = Instance();
  if (!controller) return;
  // Released one by one from a copy: each release edits the lists.
  std::vector<std::shared_ptr<AudioCaseCustom>> cases = controller->activeCustomSourcesCases;
  for (const auto& audioCase : cases) ReleaseCustomSource(audioCase);
}

// --- Volume and switches ------------------------------------------------------------------------

void AudioController::SetVolume(float volume) {
  // Stored before the controller lookup, so the setting changes even with no audio set up, and
  // sources started later pick it up through GetVolume.
  GameSettingsPrefs::Set<float>("volume", volume);
  AudioController* controller = Instance();
  if (!controller) return;
  auto apply = [volume](const Ref<AudioSource>& ref) {
    // The plain volume replaces the product set by Start: a source playing at 0.5 x 0.8 = 0.4 goes
    // to 0.5 after SetVolume(0.5).
    if (AudioSource* source = ref.Get()) source->volume = volume;
  };
  for (const auto& ref : controller->activeSounds) apply(ref);
  for (const auto& ref : controller->activeMusic) apply(ref);
  for (const auto& audioCase : controller->activeCustomSourcesCases) apply(audioCase->source);
}

float AudioController::GetVolume() { return GameSettingsPrefs::Get<float>("volume"); }

AudioSettings* AudioController::GetAudioSettings() {
  AudioController* controller = Instance();
  return controller ? controller->audioSettings : nullptr;
}

bool AudioController::IsAudioModuleEnabled() {
  if (AudioSettings* settings = GetAudioSettings()) return settings->isAudioEnabled;
  Log::Info("[Audio Controller]: Audio settings are missing");
  return false;
}

bool AudioController::IsVibrationModuleEnabled() {
  if (AudioSettings* settings = GetAudioSettings()) return settings->isVibrationEnabled;
  Log::Info("[Audio Controller]: Audio settings are missing");
  return false;
}

bool AudioController::IsVibrationEnabled() {
  return IsVibrationModuleEnabled() && GameSettingsPrefs::Get<bool>("vibration");
}

// --- Loading -----------------------------------------------------------------------------------------

void AudioController::LoadAudioClipFromStreamingAssets(const std::string& fileName,
                                                       const std::function<void(AudioClip*)>& callback) {
  std::string name = fileName;
  // "horn" becomes "horn.wav" and "horn.wav" stays as it is; the match is case-sensitive, so
  // "horn.WAV" becomes "horn.WAV.wav". An empty name turns into ".wav", so front() below never
  // meets an empty string.
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".wav") != 0) name += ".wav";
  // The name comes from the caller; keep it inside the data folder.
  if (name.front() == '/' || name.find("..") != std::string::npos || name.find('\\') != std::string::npos) {
    Log::Error("[AudioController]: \"" + fileName + "\" is not a file inside the data folder");
    if (callback) callback(nullptr);
    return;
  }
  const std::string path = (engine::AssetDatabase::Root() / name).string();
  const std::string address = "file://" + path;
  // Loaded once per address and kept like every other clip, so sources may hold it.
  AudioClip* clip = dynamic_cast<AudioClip*>(engine::AssetDatabase::TryLoadAsset(address));
  // The cast gives null both when nothing was found and for an asset of another type, and the WAV
  // is then read from disk. A failed load adds nothing, so the next request tries again.
  if (!clip) {
    if (std::unique_ptr<AudioClip> loaded = AudioClip::LoadWav(path)) {
      loaded->SetName(std::filesystem::path(name).stem().string());
      // Ownership moves to the database here, so the clip is named beforehand and used through the
      // returned pointer afterwards.
      clip = static_cast<AudioClip*>(engine::AssetDatabase::Add(address, std::move(loaded)));
    }
  }
  if (callback) callback(clip);
}
