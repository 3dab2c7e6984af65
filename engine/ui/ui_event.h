// UiEvent<Args...>: an event of a control (a button's click, a toggle's or a
// scrollbar's change). It calls the scene-authored bindings first (see
// PersistentCall), then the listeners code added, in the order added.
//
// Listeners are owner-checked: one added with an owner (a component or an
// object) is skipped and dropped once its owner is destroyed, so a listener
// never runs for a dead object. During Invoke, listeners added join after
// the walk (they run from the next Invoke) and removed ones are skipped at
// once; the list is compacted after the walk. Copying an event (object
// instantiation) copies the bindings, not the listeners.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/persistent_call.h"

namespace engine::ui {

namespace detail {

/// The event's value as a call-by-name argument (for "dynamic" bindings).
inline MethodArg EventValue() { return {}; }

template <class T>
MethodArg EventValue(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string>)
    return MethodArg{value};
  else
    return MethodArg{};
}

}  // namespace detail

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : persistentCalls(other.persistentCalls) {}
  UiEvent& operator=(const UiEvent& other) {
    persistentCalls = other.persistentCalls;
    return *this;
  }

  /// The bindings from the data file (editable by code too).
  std::vector<PersistentCall> persistentCalls;

  /// Adds a listener that runs while `owner` lives; returns its id for RemoveListener.
  int AddListener(const Object* owner, Listener listener) { return Add(owner, true, std::move(listener)); }
  /// Adds a listener with no owner: it runs as long as the event exists. Capture no scene object in it.
  int AddListener(Listener listener) { return Add(nullptr, false, std::move(listener)); }
  void RemoveListener(int id) {
    for (Entry& e : listeners_)
      if (e.id == id) Drop(e);
    for (auto it = joining_.begin(); it != joining_.end(); ++it)
      if (it->id == id) {
        joining_.erase(it);
        break;
      }
    CompactIfIdle();
  }
  /// Removes every listener added by code (bindings stay).
  void RemoveAllListeners() {
    for (Entry& e : listeners_) Drop(e);
    joining_.clear();
    CompactIfIdle();
  }
  /// Listeners whose owners are still alive (not counting bindings).
  int listenerCount() const {
    int n = 0;
    for (const Entry& e : listeners_)
      if (!e.removed && (!e.owned || e.owner.IsAlive())) ++n;
    return n + static_cast<int>(joining_.size());
  }

  void Invoke(Args... args) {
    ++depth_;
    MethodArg value = detail::EventValue(args...);
    for (size_t i = 0; i < persistentCalls.size(); ++i) persistentCalls[i].Invoke(value);
    for (size_t i = 0; i < listeners_.size(); ++i) {
      Entry& e = listeners_[i];
      if (e.removed) continue;
      if (e.owned && !e.owner.IsAlive()) {
        Drop(e);
        continue;
      }
      e.fn(args...);  // the vector does not grow during the walk: `e` stays valid
    }
    if (--depth_ == 0) Compact();
  }

 private:
  struct Entry {
    int id;
    bool owned;
    bool removed;
    Ref<Object> owner;
    Listener fn;
  };

  int Add(const Object* owner, bool owned, Listener fn) {
    Entry e{nextId_++, owned, false, Ref<Object>(const_cast<Object*>(owner)), std::move(fn)};
    if (!e.fn) return 0;
    int id = e.id;
    if (depth_ > 0) joining_.push_back(std::move(e));
    else listeners_.push_back(std::move(e));
    return id;
  }
  /// Marks an entry removed; the list is compacted by the caller once its walk is over
  /// (compacting here would shift the vector under the caller's loop).
  void Drop(Entry& e) {
    e.removed = true;
    holes_ = true;
  }
  void CompactIfIdle() {
    if (depth_ == 0) Compact();
  }
  void Compact() {
    if (holes_) {
      std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
      holes_ = false;
    }
    for (Entry& e : joining_) listeners_.push_back(std::move(e));
    joining_.clear();
  }

  std::vector<Entry> listeners_;
  std::vector<Entry> joining_;
  int nextId_ = 1;
  int depth_ = 0;
  bool holes_ = false;
};

}  // namespace engine::ui

namespace engine {

template <class... A>
struct FieldCodec<ui::UiEvent<A...>> {
  static constexpr bool kHoldsRefs = true;
  static bool Load(const nlohmann::json& v, ui::UiEvent<A...>& out, LoadContext& ctx) {
    return ui::LoadPersistentCalls(v, out.persistentCalls, ctx);
  }
  static void VisitRefs(ui::UiEvent<A...>& value, const RefVisitor& visit) {
    ui::VisitPersistentCallRefs(value.persistentCalls, visit);
  }
};

}  // namespace engine
