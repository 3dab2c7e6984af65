// The engine's list of running routines, in start order. Engine-internal.
//
// List rule: routines started while a pass walks the list are appended and
// are not resumed by that pass (they already ran to their first wait);
// stopped routines are marked and erased after the pass.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;

  /// Resumes the routines whose wait of this phase is over.
  void ResumeFrameWaits();   ///< next frame, seconds, real seconds, another routine
  void ResumeFixedWaits();   ///< after a fixed step
  void ResumeEndOfFrame();   ///< after rendering
  /// Destroys every routine (engine shutdown).
  void Clear();
  size_t Count() const;

 private:
  struct Entry {
    uint64_t id;
    Routine::Handle handle;
    Ref<Component> owner;
    bool dead;
    bool running;
  };

  template <class Pred>
  void ResumeWhere(Pred&& ready);
  void Resume(size_t index);
  void Kill(Entry& e);
  void Compact();

  std::vector<Entry> entries_;
  std::vector<Routine::Handle> doomed_;
  uint64_t nextId_ = 1;
  int passDepth_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace engine
