// SceneLoader: set-up, the fade panel, loading and the scene events.
#include "game/core/scene_loader/scene_loader.h"

#include <filesystem>

#include "engine/core/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/animation/tween_extensions.h"
#include "game/core/initialiser/initialiser.h"
#include "game/core/scene_loader/scene_change_watcher.h"
#include "game/core/tween/tween.h"

using engine::Log;

// Changes scenes on behalf of one registered loader and runs the events tied to leaving and
// opening them. Load checks the request, runs the leave events and then either loads directly or
// starts a fade, which continues in OnFadedIn and OnFadedOut as the tweens complete. The fields
// transitioning and pendingScene carry the request across those callbacks. Open events take
// another path, from SceneChangeWatcher through OnActiveSceneChanged. InitModule has to run before
// the static operations have a loader to act on.
engine::Ref<SceneLoader> SceneLoader::instance;
std::string SceneLoader::currentScene;

void SceneLoader::Reflect(engine::TypeBuilder<SceneLoader>& t) { t.ExecutionOrder(5); }

SceneLoaderCallback& SceneLoader::OnSceneChanged() {
  // Static storage: subscribers may come before (or without) a loader.
  static SceneLoaderCallback onSceneChanged;
  return onSceneChanged;
}

// --- Set-up ------------------------------------------------------------------------------

void SceneLoader::InitModule(Initialiser* /*initialiser*/) {
  // The first loader keeps its place; a later one destroys itself before it builds a panel or
  // touches currentScene.
  if (SceneLoader* existing = instance.Get(); existing && existing != this) {
    Log::Warning("[SceneLoader]: Module already exists!");
    engine::Object::Destroy(this);
    return;
  }
  instance = this;
  CreateFadePanel();
  currentScene = engine::SceneManager::ActiveSceneName();
  // NOTE: the watcher joins the engine's system list; set-up runs from creation
  // callbacks, never from inside a system's pass over that list.
  if (engine::Engine* running = engine::Engine::Current()) SceneChangeWatcher::Ensure(*running);
}

void SceneLoader::CreateFadePanel() {
  engine::ui::Canvas* canvas = Initialiser::SystemCanvas();
  // Without a canvas fadePanel stays empty, which makes CanFade false and sends Load down the path
  // without a fade.
  if (!canvas) {
    Log::Warning("[SceneLoader]: The start-up object has no system canvas; scenes will load without a fade.");
    return;
  }
  engine::GameObject* panel = engine::GameObject::Create("FadePanel");
  panel->transform().SetParent(&canvas->transform(), false);
  auto* rect = panel->AddComponent<engine::ui::RectTransform>();
  // Anchors at opposite corners with a size delta of zero make the panel follow the canvas: on a
  // 1080 by 1920 canvas it measures 1080 by 1920.
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  panel->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  auto* image = panel->AddComponent<engine::ui::Image>();
  image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  // It swallows touches while a fade covers the screen.
  image->SetRaycastTarget(true);
  // Inactive between fades, so that the image does not swallow touches meant for the scene.
  panel->SetActive(false);
  fadePanel = image;
}

engine::ui::Image* SceneLoader::FadePanel() const { return fadePanel.Get(); }

SceneLoader* SceneLoader::Registered(const char* operation) {
  SceneLoader* loader = instance.Get();
  if (!loader)
    Log::Warning(std::string("[SceneLoader]: ") + operation +
                 " needs the Scene Loader module in the start-up settings; nothing was done.");
  return loader;
}

// --- Loading -----------------------------------------------------------------------------

bool SceneLoader::SceneExists(const std::string& sceneName) {
  // Scene names come from callers: keep them inside the scene folder.
  if (sceneName.empty() || sceneName.front() == '/' || sceneName.find("..") != std::string::npos ||
      sceneName.find('\\') != std::string::npos)
    return false;
  // With an error code a file system failure reads as "no such scene" and does not throw.
  std::error_code ec;
  // "Menu" is looked up as scenes/Menu.json under the asset root; a name with an inner slash
  // reaches a subfolder.
  return std::filesystem::is_regular_file(engine::AssetDatabase::Root() / "scenes" / (sceneName + ".json"), ec);
}

void SceneLoader::LoadScene(const std::string& sceneName, SceneTransition transition) {
  if (SceneLoader* loader = Registered("LoadScene")) loader->Load(sceneName, transition);
}

void SceneLoader::ReloadScene(SceneTransition transition) {
  // Asks the engine and not currentScene, which already names the next scene during a fade and
  // misses loads made by other code.
  if (SceneLoader* loader = Registered("ReloadScene")) loader->Load(engine::SceneManager::ActiveSceneName(), transition);
}

void SceneLoader::Load(const std::string& sceneName, SceneTransition transition) {
  // Both refusals come before the leave events, so a refused call runs no callback and leaves
  // CurrentScene and PrevScene as they were.
  if (!SceneExists(sceneName)) {
    Log::Error("[SceneLoader]: Scene " + sceneName + " can't be found!");
    return;
  }
  if (transitioning) {
    Log::Warning("[SceneLoader]: Scene " + sceneName + " was not loaded: the change to " + pendingScene +
                 " is still fading.");
    return;
  }
  // Must run before currentScene is overwritten below, as it still names the scene being left.
  CallEvents(sceneLeaveEvents, currentScene);
  Log::Info("[SceneLoader]: Loading scene: " + sceneName);
  if (transition == SceneTransition::Fade && !CanFade()) {
    Log::Warning("[SceneLoader]: No fade panel or tween runner; " + sceneName + " loads without a fade.");
    transition = SceneTransition::None;
  }
  if (transition == SceneTransition::Fade) {
    transitioning = true;
    pendingScene = sceneName;
    engine::ui::Image* image = fadePanel.Get();
    // Set before the panel is activated, so it does not appear at an alpha left from earlier.
    image->SetAlpha(0.0f);
    image->gameObject()->SetActive(true);
    TweenExtensions::DOFade(image, 1.0f, kFadeSeconds, true)->OnComplete(SceneCallback::Bind<&SceneLoader::OnFadedIn>(this));
  } else {
    OnSceneChanged().Invoke();
    engine::SceneManager::LoadScene(sceneName);
  }
  // Changes at the call, not when the scene appears. Going from "Menu" to "Game" with a fade,
  // CurrentScene is "Game" and PrevScene "Menu" while the menu is still on screen.
  prevScene = currentScene;
  currentScene = sceneName;
}

// Both are needed: a fade clears transitioning through its tween's completion, so one started
// without a runner would leave later loads refused.
bool SceneLoader::CanFade() const { return fadePanel.IsAlive() && Tween::instance.IsAlive(); }

void SceneLoader::OnFadedIn() {
  // Has to come before the fade-out starts, or it would remove that tween too and OnFadedOut would
  // not be reached.
  Tween::RemoveAll();
  OnSceneChanged().Invoke();
  engine::SceneManager::LoadScene(pendingScene);
  // If the panel is gone there is no tween to wait for, so the change is finished here and further
  // loads are accepted again.
  if (engine::ui::Image* image = fadePanel.Get())
    TweenExtensions::DOFade(image, 0.0f, kFadeSeconds, true)->OnComplete(SceneCallback::Bind<&SceneLoader::OnFadedOut>(this));
  else
    OnFadedOut();
}

void SceneLoader::OnFadedOut() {
  HideFadePanel();
  // From here on Load accepts requests again; the panel is already hidden by then.
  transitioning = false;
  pendingScene.clear();
}

void SceneLoader::HideFadePanel() {
  // Static, so it finds the panel through instance and does nothing without one. It leaves
  // transitioning alone: calling it during a fade hides the panel but does not end the change.
  SceneLoader* loader = instance.Get();
  engine::ui::Image* image = loader ? loader->fadePanel.Get() : nullptr;
  if (!image) return;
  image->SetAlpha(0.0f);
  image->gameObject()->SetActive(false);
}

// --- Events --------------------------------------------------------------------------------

void SceneLoader::OnSceneOpened(const std::string& scene, SceneCallback callback, bool callOnce) {
  // The scene name is stored unchecked; an event for a name that never becomes active simply stays
  // in the list.
  if (SceneLoader* loader = Registered("OnSceneOpened"))
    loader->sceneOpenEvents.push_back({scene, std::move(callback), callOnce});
}

void SceneLoader::OnSceneLeave(const std::string& scene, SceneCallback callback, bool callOnce) {
  if (SceneLoader* loader = Registered("OnSceneLeave"))
    loader->sceneLeaveEvents.push_back({scene, std::move(callback), callOnce});
}

void SceneLoader::OnActiveSceneChanged(const std::string& sceneName) { CallEvents(sceneOpenEvents, sceneName); }

void SceneLoader::CallEvents(std::vector<SceneEvent>& events, const std::string& scene) {
  // The test reads i before lowering it, so three events give 2, 1, 0 and an empty list ends at
  // once. Going downwards, erasing entry i shifts only entries already passed.
  for (size_t i = events.size(); i-- > 0;) {
    if (i >= events.size()) continue;  // an earlier callback removed events
    if (events[i].scene != scene) continue;
    // Copied (and a callOnce event forgotten) before the call: the callback may change the list.
    SceneCallback callback = events[i].callback;
    if (events[i].callOnce) events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
    callback();
  }
}

ENGINE_REGISTER_TYPE(SceneLoader);
