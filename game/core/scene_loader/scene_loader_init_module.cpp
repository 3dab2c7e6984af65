// SceneLoaderInitModule: the scene loader on the start-up object.
#include "game/core/scene_loader/scene_loader_init_module.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "game/core/initialiser/initialiser.h"
#include "game/core/scene_loader/scene_loader.h"

// Adds a SceneLoader component to the initialiser's game object and passes it the initialiser
// through InitModule. With a null initialiser, or when AddComponent yields null, CreateComponent
// returns without setting anything up.
SceneLoaderInitModule::SceneLoaderInitModule() { moduleName = "Scene Loader"; }

void SceneLoaderInitModule::Reflect(engine::TypeBuilder<SceneLoaderInitModule>& t) { t.Base<InitModule>(); }

void SceneLoaderInitModule::CreateComponent(Initialiser* initialiser) {
  if (!initialiser) return;
  if (SceneLoader* loader = initialiser->gameObject()->AddComponent<SceneLoader>()) loader->InitModule(initialiser);
}

ENGINE_REGISTER_TYPE(SceneLoaderInitModule);
