// AudioControllerInitModule: the start-up module "Audio Controller": creates
// the process's AudioController with its sources on the start-up object.
#pragma once

#include "game/core/initialiser/init_module.h"

class AudioSettings;

class AudioControllerInitModule : public InitModule {
  ENGINE_OBJECT(AudioControllerInitModule)

 public:
  AudioControllerInitModule();
  static void Reflect(engine::TypeBuilder<AudioControllerInitModule>& t);

  /// The audio settings asset (an asset name in data files).
  AudioSettings* audioSettings = nullptr;

  void CreateComponent(Initialiser* initialiser) override;
};
