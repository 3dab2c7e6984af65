// Delayed calls by name; see invoke_scheduler.h.
#include "engine/core/invoke_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine {

// Holds waiting calls in calls_ and moves those that are due into due_, where RunDue sorts and
// runs them. A running method may schedule or cancel calls itself, so Cancel and IsPending look at
// both lists. The frame given to RunDue must count like Time::frameCount(), which Schedule stores
// with each call.
InvokeScheduler::InvokeScheduler() {
  calls_.reserve(128);
  due_.reserve(128);
}

void InvokeScheduler::Schedule(Component* owner, const MethodInfo* method, double due, double repeat) {
  calls_.push_back({Ref<Component>(owner), method, due, repeat, nextSeq_++, static_cast<uint64_t>(Time::frameCount()), false});
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view method) {
  ObjectId id = owner->GetInstanceId();
  auto match = [&](const Call& c) { return c.owner.Id() == id && (method.empty() || c.method->name == method); };
  // RunDue may be walking due_ at this moment, so its entries are only marked; erasing would shift
  // them under its index.
  for (auto& c : due_)
    if (match(c)) c.cancelled = true;
  std::erase_if(calls_, match);
}

bool InvokeScheduler::IsPending(const Component* owner, std::string_view method) const {
  ObjectId id = owner->GetInstanceId();
  for (const auto& c : calls_)
    if (c.owner.Id() == id && (method.empty() || c.method->name == method)) return true;
  // A repeating call in due_ still counts as pending, but a single one does not.
  for (const auto& c : due_)
    if (!c.cancelled && c.repeat > 0.0 && c.owner.Id() == id && (method.empty() || c.method->name == method)) return true;
  return false;
}

void InvokeScheduler::Drop(const Component* owner) { Cancel(owner, {}); }

void InvokeScheduler::RunDue(double now, uint64_t frame) {
  // Move the due calls out first, so that calls scheduled by them wait for a later frame.
  due_.clear();
  size_t w = 0;
  for (size_t r = 0; r < calls_.size(); ++r) {
    Call& c = calls_[r];
    if (!c.owner) continue;  // owner destroyed: dropped
    // A call scheduled in frame 10 with no delay runs in frame 11 at the earliest.
    if (c.frame < frame && now >= c.due) {
      due_.push_back(c);
      continue;
    }
    if (w != r) calls_[w] = calls_[r];
    ++w;
  }
  calls_.resize(w);
  if (due_.empty()) return;
  std::sort(due_.begin(), due_.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (size_t i = 0; i < due_.size(); ++i) {
    if (due_[i].cancelled) continue;
    Component* owner = due_[i].owner.Get();
    if (!owner) continue;
    // The repeat is queued before the method runs, so the method can cancel its own repetition.
    if (due_[i].repeat > 0.0) {
      Call next = due_[i];
      // With due 1.0 and repeat 0.5, now 1.2 gives 1.5, but now 2.3 gives 2.3: missed repeats are
      // not made up in a burst.
      next.due = std::max(next.due + next.repeat, now);
      next.frame = frame;
      next.seq = nextSeq_++;
      calls_.push_back(next);
    }
    due_[i].method->call(owner, MethodArg{});
  }
  due_.clear();
}

}  // namespace engine
