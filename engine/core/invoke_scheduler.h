// Delayed calls by method name (Component::Invoke). Engine-internal.
//
// A call is due when scaled time reaches its time and it was scheduled in an
// earlier frame (a delay of 0 runs next frame, never at once). Due calls run
// in due-time order, ties in scheduling order. Calls scheduled while due calls
// run wait for a later frame. Calls survive deactivation and disabling of
// their component and are dropped when it is destroyed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace engine {

class Component;

class InvokeScheduler {
 public:
  InvokeScheduler();
  void Schedule(Component* owner, const MethodInfo* method, double due, double repeat);
  void Cancel(const Component* owner, std::string_view method);  ///< empty name: all of owner's
  bool IsPending(const Component* owner, std::string_view method) const;
  void Drop(const Component* owner);
  /// Runs the calls that are due now.
  void RunDue(double now, uint64_t frame);
  void Clear() { calls_.clear(); }
  size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    Ref<Component> owner;
    const MethodInfo* method;
    double due;
    double repeat;  ///< 0: once
    uint64_t seq;
    uint64_t frame;
    bool cancelled;
  };

  std::vector<Call> calls_;
  std::vector<Call> due_;
  uint64_t nextSeq_ = 1;
};

}  // namespace engine
