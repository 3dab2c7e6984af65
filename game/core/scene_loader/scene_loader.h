// SceneLoader: the start-up module "Scene Loader": a component on the
// start-up object (kept across scene loads) that changes scenes, optionally
// through a fade to black, and calls registered events when a scene is left
// or opened. Its visible parts are a hidden full-screen "FadePanel" on the
// start-up object's system canvas and the OnSceneChanged handlers, which
// run just before each scene change this loader makes.
//
// Loading with Fade: the panel fades in over 0.5 s of unscaled time; then
// every running tween is killed (all three lists, the persistent object's
// included), OnSceneChanged runs, the scene is loaded at the end of that
// frame and the panel fades out over 0.5 s and hides. While such a change
// is under way a further LoadScene is refused with a warning, so that leave
// events always belong to the scene on screen. Loading with None runs
// OnSceneChanged and loads at the end of the frame; running tweens go on.
// CurrentScene and PrevScene change at the call.
//
// Open events run when the engine reports another active scene (see
// SceneChangeWatcher), whoever loaded it. Events are walked from the last
// registered to the first; a callOnce event is forgotten as it is called.
//
// Execution order +5. The static operations act on the registered loader
// (`instance`); without one they log a warning and do nothing, except
// OnSceneChanged, which keeps its handlers whether or not a loader exists.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/scene_loader/scene_loader_callback.h"
#include "game/core/tween/tween_delegate.h"

namespace engine::ui {
class Image;
}

class Initialiser;

class SceneLoader : public engine::Component {
  ENGINE_OBJECT(SceneLoader)

 public:
  enum class SceneTransition { None = 0, Fade = 1 };
  /// An event's callback; one bound to an object is skipped once that object is gone.
  using SceneCallback = TweenDelegate<>;

  struct SceneEvent {
    std::string scene;
    SceneCallback callback;
    bool callOnce = false;
  };

  static constexpr float kFadeSeconds = 0.5f;

  static void Reflect(engine::TypeBuilder<SceneLoader>& t);

  /// The registered loader; empty before the module ran.
  static engine::Ref<SceneLoader> instance;

  /// Set-up by the start-up module: a second loader logs "[SceneLoader]: Module
  /// already exists!" and is destroyed; the first builds its fade panel, records
  /// the active scene and starts listening for scene changes.
  void InitModule(Initialiser* initialiser);

  /// Loads `sceneName` in place of the current scene (see above); an unknown
  /// name logs "[SceneLoader]: Scene <name> can't be found!" and changes nothing.
  static void LoadScene(const std::string& sceneName, SceneTransition transition);
  /// Loads the engine's active scene again.
  static void ReloadScene(SceneTransition transition);
  /// Registers an event for when `scene` becomes the active scene.
  static void OnSceneOpened(const std::string& scene, SceneCallback callback, bool callOnce);
  /// Registers an event for when this loader leaves `scene`.
  static void OnSceneLeave(const std::string& scene, SceneCallback callback, bool callOnce);
  /// Alpha 0 and the panel hidden.
  static void HideFadePanel();

  /// The scene this loader last loaded (the active scene at set-up until then).
  static const std::string& CurrentScene() { return currentScene; }
  /// The scene before it.
  const std::string& PrevScene() const { return prevScene; }
  /// Handlers run before each scene change this loader makes.
  static SceneLoaderCallback& OnSceneChanged();

  /// The engine made `sceneName` the active scene: runs its open events.
  void OnActiveSceneChanged(const std::string& sceneName);

  // --- Read-only views ------------------------------------------------------------
  /// The fade panel's image; null when the start-up object has no system canvas.
  engine::ui::Image* FadePanel() const;
  /// A Fade change is under way (from the call until the panel is hidden again).
  bool IsTransitioning() const { return transitioning; }
  const std::vector<SceneEvent>& SceneOpenEvents() const { return sceneOpenEvents; }
  const std::vector<SceneEvent>& SceneLeaveEvents() const { return sceneLeaveEvents; }

 private:
  /// The registered loader, or null with a warning naming `operation`.
  static SceneLoader* Registered(const char* operation);
  static bool SceneExists(const std::string& sceneName);
  /// Calls the events of `scene`, last registered first, forgetting callOnce ones.
  static void CallEvents(std::vector<SceneEvent>& events, const std::string& scene);
  void CreateFadePanel();
  bool CanFade() const;
  void Load(const std::string& sceneName, SceneTransition transition);
  void OnFadedIn();
  void OnFadedOut();

  static std::string currentScene;
  std::string prevScene;
  std::vector<SceneEvent> sceneOpenEvents;
  std::vector<SceneEvent> sceneLeaveEvents;
  engine::Ref<engine::ui::Image> fadePanel;
  std::string pendingScene;
  bool transitioning = false;
};
