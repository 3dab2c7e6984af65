// AudioControllerInitModule: the audio controller of the process.
#include "game/core/audio/audio_controller_init_module.h"

#include <memory>

#include "engine/core/field_codec.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_settings.h"
#include "game/core/initialiser/initialiser.h"

AudioControllerInitModule::AudioControllerInitModule() { moduleName = "Audio Controller"; }

void AudioControllerInitModule::Reflect(engine::TypeBuilder<AudioControllerInitModule>& t) {
  t.Base<InitModule>().Field("audioSettings", &AudioControllerInitModule::audioSettings);
}

void AudioControllerInitModule::CreateComponent(Initialiser* initialiser) {
  // The controller registers itself (and is kept alive by the registry) unless
  // one already exists; a refused one is dropped here.
  auto controller = std::make_shared<AudioController>();
  controller->Init(audioSettings, initialiser ? initialiser->gameObject() : nullptr);
}

ENGINE_REGISTER_TYPE(AudioControllerInitModule);
