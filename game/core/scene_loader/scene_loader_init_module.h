// SceneLoaderInitModule: the start-up module "Scene Loader": adds the scene
// loader to the start-up object and sets it up.
#pragma once

#include "game/core/initialiser/init_module.h"

class SceneLoaderInitModule : public InitModule {
  ENGINE_OBJECT(SceneLoaderInitModule)

 public:
  SceneLoaderInitModule();
  static void Reflect(engine::TypeBuilder<SceneLoaderInitModule>& t);

  void CreateComponent(Initialiser* initialiser) override;
};
