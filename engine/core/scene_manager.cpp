// Scene loading; see scene_manager.h.
#include "engine/core/scene_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// `op` is null for a plain LoadScene, which has nobody to report to.
struct Pending {
  std::string name;
  int dueFrame = -1;
  std::shared_ptr<AsyncOperation> op;
};

// There is one slot for requests, so a later request replaces one still waiting. `pending` counts
// only while `hasPending` is set.
struct State {
  std::string active;
  bool hasPending = false;
  Pending pending;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void SceneManager::LoadScene(std::string_view name) {
  S().pending = {std::string(name), Time::frameCount(), nullptr};
  S().hasPending = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  // Requested in frame 10, this is due in frame 11, so ProcessPending(10) leaves it waiting.
  S().pending = {std::string(name), Time::frameCount() + 1, op};
  S().hasPending = true;
  return op;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  nlohmann::json doc;
  std::string key = "scenes/" + std::string(name);
  if (!AssetDatabase::ReadJson(key, doc)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded");
    return false;
  }
  if (!doc.is_object() || !doc.contains("objects")) {
    Log::Error("Scene '" + std::string(name) + "' is malformed: it needs an \"objects\" array");
    return false;
  }
  World& w = World::Get();
  w.DestroySceneObjects();
  if (Engine* e = Engine::Current()) e->NotifySceneUnloaded();
  // Set before BuildScene, so Awake and OnEnable code that asks for the active scene gets the new
  // name.
  S().active = std::string(name);
  return SceneFile::BuildScene(doc, (AssetDatabase::Root() / (key + ".json")).string());
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

void SceneManager::ProcessPending(int frame) {
  State& s = S();
  if (!s.hasPending || frame < s.pending.dueFrame) return;
  // The slot is emptied before loading because Awake code may request another scene. That request
  // then stays in the slot for a later call instead of being cleared here.
  Pending p = std::move(s.pending);
  s.hasPending = false;
  LoadSceneNow(p.name);
  if (p.op) {
    // Set after LoadSceneNow returns, so a poller sees isDone only when the load attempt is over.
    p.op->isDone = true;
    p.op->progress = 1.0f;
  }
}

void SceneManager::Reset() {
  S().active.clear();
  S().hasPending = false;
  S().pending = {};
}

}  // namespace engine
