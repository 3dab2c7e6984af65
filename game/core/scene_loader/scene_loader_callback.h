// SceneLoaderCallback: the list of argument-free handlers behind
// SceneLoader::OnSceneChanged. Handlers are added and removed by id; a
// handler added with an owner (a component or scene object) is skipped and
// dropped once that owner is destroyed, so a subscriber that forgets to
// unsubscribe is never called after its death.
//
// Invoke runs the handlers present when it starts, in the order added;
// handlers added meanwhile run from the next Invoke, handlers removed
// meanwhile still run this once. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Object;
}

class SceneLoaderCallback {
 public:
  using Function = std::function<void()>;

  /// Adds a handler that runs on every Invoke; returns its id for Remove.
  int Add(Function handler);
  /// Adds a handler that belongs to `owner` (null counts as gone); returns its id.
  int Add(engine::Object* owner, Function handler);
  /// Removes the handler with this id; false when there is none.
  bool Remove(int id);
  /// Removes every handler that belongs to `owner`.
  void RemoveOwner(const engine::Object* owner);
  void Clear() { entries.clear(); }

  /// Runs the handlers (see above).
  void Invoke();
  /// Handlers whose owner, if they have one, still exists.
  int Count() const;

 private:
  struct Entry {
    int id = 0;
    Function handler;
    engine::Ref<engine::Object> owner;
    bool owned = false;
  };

  bool IsLive(const Entry& entry) const;

  std::vector<Entry> entries;
  int nextId = 1;
};
