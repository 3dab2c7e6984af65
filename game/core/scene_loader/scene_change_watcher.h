// SceneChangeWatcher: tells the scene loader that the engine made another
// scene active. The engine reports that the old scene's objects are gone
// (OnSceneUnloaded, before the new scene is built); the watcher passes the
// new active scene's name on at the next frame boundary (OnFrameEnd of the
// loading frame, after the new scene's creation callbacks and before its
// first-frame callbacks; OnFrameStart for a load made between frames).
// Reloading the same scene counts as a change.
//
// The scene loader adds it to the engine when it is set up (once per engine).
// NOTE: replace with the core's active-scene-changed event once it has one.
#pragma once

#include "engine/core/engine.h"

class SceneChangeWatcher : public engine::EngineSystem {
 public:
  /// Adds the watcher to `engine` unless it has one.
  static void Ensure(engine::Engine& engine);

  void OnSceneUnloaded() override { pending = true; }
  void OnFrameStart() override { Flush(); }
  void OnFrameEnd() override { Flush(); }

 private:
  void Flush();

  bool pending = false;
};
