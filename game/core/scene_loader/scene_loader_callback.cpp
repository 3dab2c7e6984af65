// SceneLoaderCallback: adding, removing and running the handlers.
#include "game/core/scene_loader/scene_loader_callback.h"

#include <algorithm>

#include "engine/core/object.h"

// Keeps subscribers in a vector in the order added and calls them on request. Both Add forms draw
// ids from one counter that starts at 1, so a returned 0 means an empty function was refused. The
// owned flag separates handlers without an owner, which stay until removed, from those whose life
// follows an owner through IsLive.
int SceneLoaderCallback::Add(Function handler) {
  if (!handler) return 0;
  entries.push_back({nextId, std::move(handler), {}, false});
  return nextId++;
}

int SceneLoaderCallback::Add(engine::Object* owner, Function handler) {
  if (!handler) return 0;
  // owned is stored apart from the reference, so a null owner reads as gone and not as a handler
  // without an owner.
  entries.push_back({nextId, std::move(handler), engine::Ref<engine::Object>(owner), true});
  return nextId++;
}

bool SceneLoaderCallback::Remove(int id) {
  auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries.end()) return false;
  entries.erase(it);
  return true;
}

void SceneLoaderCallback::RemoveOwner(const engine::Object* owner) {
  if (!owner) return;
  const engine::ObjectId id = owner->GetInstanceId();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [id](const Entry& e) { return e.owned && e.owner.Id() == id; }),
                entries.end());
}

bool SceneLoaderCallback::IsLive(const Entry& entry) const { return !entry.owned || entry.owner.IsAlive(); }

void SceneLoaderCallback::Invoke() {
  // Drop handlers whose owner is gone, then run a copy: handlers may subscribe and unsubscribe.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [this](const Entry& e) { return !IsLive(e); }),
                entries.end());
  const std::vector<Entry> snapshot = entries;
  // IsLive is asked again because an earlier handler in this pass may have destroyed the owner of
  // a later one.
  for (const Entry& entry : snapshot)
    if (IsLive(entry)) entry.handler();
}

int SceneLoaderCallback::Count() const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [this](const Entry& e) { return IsLive(e); }));
}
