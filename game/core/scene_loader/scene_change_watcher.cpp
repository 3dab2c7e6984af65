// SceneChangeWatcher: the active-scene notification of the scene loader.
#include "game/core/scene_loader/scene_change_watcher.h"

#include "engine/core/scene_manager.h"
#include "game/core/scene_loader/scene_loader.h"

// Turns unload reports into a call to the scene loader; several unloads before one flush give a
// single call, with the name active by then.
void SceneChangeWatcher::Ensure(engine::Engine& engine) {
  if (!engine.GetSystem<SceneChangeWatcher>()) engine.AddSystem<SceneChangeWatcher>();
}

void SceneChangeWatcher::Flush() {
  if (!pending) return;
  // Cleared before the call, so a change reported during it is kept for the next flush.
  pending = false;
  if (SceneLoader* loader = SceneLoader::instance.Get()) loader->OnActiveSceneChanged(engine::SceneManager::ActiveSceneName());
}
