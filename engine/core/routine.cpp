// Routine frames, their pool allocator, and the routine scheduler.
#include "engine/core/routine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <new>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Size classes of 64 bytes up to 2 KiB; larger frames go to the heap.
constexpr std::size_t kClassBytes = 64;
// Class c serves blocks of (c + 1) * 64 bytes, so the last index, 31, serves 2048.
constexpr std::size_t kClasses = 32;

// Holds one linked list of free blocks per class, with the link stored in the first bytes of each
// free block. Pooled blocks return to the heap only when the pool is destroyed. There is no lock,
// so frames must not be created or freed on several threads at once.
struct FramePool {
  std::array<void*, kClasses> freeLists{};
  ~FramePool() {
    for (void*& head : freeLists)
      while (head) {
        // Read before the free, since the link lives inside the block.
        void* next = *static_cast<void**>(head);
        std::free(head);
        head = next;
      }
  }
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

// Rounds up to a class index: 64 gives 0, 65 gives 1, 2048 gives 31, and 2049 gives 32, which is
// past the last class.
std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c < kClasses) {
    void*& head = Pool().freeLists[c];
    if (head) {
      void* p = head;
      head = *static_cast<void**>(p);
      return p;
    }
    void* p = std::malloc((c + 1) * kClassBytes);
    if (!p) throw std::bad_alloc();
    return p;
  }
  void* p = std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

// Blocks carry no header, so size must equal the one given to operator new; it alone decides
// between a free list and the heap.
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  std::size_t c = ClassOf(size);
  if (c < kClasses) {
    void*& head = Pool().freeLists[c];
    *static_cast<void**>(p) = head;
    head = p;
    return;
  }
  std::free(p);
}

// Runs while the exception is being handled, so the bare throw raises it again to find its type.
// It is logged and goes no further, which keeps it from reaching the code that resumed the
// routine.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // A frame has one owner, so the one held so far is destroyed and the source is emptied.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace detail {
uint64_t RoutineFrameStamp() { return static_cast<uint64_t>(Time::frameCount()); }
uint64_t RoutineFixedStamp() { return Time::fixedStepCount(); }
double RoutineScaledNow() { return Time::timeAsDouble(); }
double RoutineRealNow() { return Time::realtimeAsDouble(); }
bool RoutineIsRunning(RoutineHandle h) {
  Engine* e = Engine::Current();
  return e && e->Routines().IsRunning(h);
}
}  // namespace detail

// --- Scheduler ----------------------------------------------------------------

RoutineScheduler::RoutineScheduler() { entries_.reserve(256); }
RoutineScheduler::~RoutineScheduler() { Clear(); }

// Takes over the frame and resumes it once before returning, so the routine may already have ended
// when the caller gets its handle. An empty routine gives an empty handle; otherwise owner must
// not be null.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint64_t id = nextId_++;
  entries_.push_back({id, h, Ref<Component>(owner), false, false});
  ++owner->routineCount_;
  Resume(entries_.size() - 1);
  if (passDepth_ == 0) Compact();
  return {id};
}

void RoutineScheduler::Resume(size_t index) {
  Routine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  // Clears the finished wait so that it cannot carry over to the next suspension.
  h.promise().wait = {};
  // While this is above zero, Start, Stop and StopAll put off compaction, so a routine that stops
  // itself keeps its frame until resume returns.
  ++passDepth_;
  h.resume();
  --passDepth_;
  // The list may have grown (and moved) while the routine ran; index again.
  Entry& e = entries_[index];
  e.running = false;
  if (h.done()) Kill(e);
}

// Only marks the entry; Compact destroys the frame later. The early return keeps the owner's count
// from dropping twice.
void RoutineScheduler::Kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  needsCompaction_ = true;
  // An owner awaiting destruction no longer resolves through its Ref, so the second lookup finds
  // it to keep its count right.
  if (Component* c = e.owner.Get()) --c->routineCount_;
  else if (Object* o = ObjectRegistry::ResolveDying(e.owner.Id())) --static_cast<Component*>(o)->routineCount_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.IsEmpty()) return;
  for (auto& e : entries_)
    if (e.id == handle.id && !e.dead) { Kill(e); break; }
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (owner->routineCount_ == 0) return;
  // Matching by id rather than through the Ref also works while the owner is dying.
  ObjectId id = owner->GetInstanceId();
  for (auto& e : entries_)
    if (!e.dead && e.owner.Id() == id) Kill(e);
  if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.IsEmpty()) return false;
  for (const auto& e : entries_)
    if (e.id == handle.id) return !e.dead;
  return false;
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred&& ready) {
  ++passDepth_;
  // Routines started during the pass land beyond n and are first considered in a later pass.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    // A running entry is already on the call stack, reached here through a nested pass, and must
    // not be resumed again.
    if (e.dead || e.running) continue;
    if (!e.owner) { Kill(e); continue; }
    if (ready(e.handle.promise().wait)) Resume(i);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeFrameWaits() {
  const uint64_t frame = static_cast<uint64_t>(Time::frameCount());
  // A little slack so that waits of whole frames are not lost to float rounding.
  const double now = Time::timeAsDouble() + 1e-5, real = Time::realtimeAsDouble() + 1e-5;
  // A wait stamped in frame 10 is ready in frame 11 at the earliest, even if its time has already
  // passed.
  ResumeWhere([&](const RoutineWait& w) {
    switch (w.kind) {
      case RoutineWaitKind::None:
      case RoutineWaitKind::NextFrame: return w.stamp < frame;
      case RoutineWaitKind::Seconds: return w.stamp < frame && now >= w.until;
      case RoutineWaitKind::RealSeconds: return w.stamp < frame && real >= w.until;
      // Has no stamp check, so a waiter later in the list can go on in the same pass in which the
      // other routine ended.
      case RoutineWaitKind::Routine: return !IsRunning(w.other);
      default: return false;
    }
  });
}

void RoutineScheduler::ResumeFixedWaits() {
  const uint64_t step = Time::fixedStepCount();
  ResumeWhere([&](const RoutineWait& w) { return w.kind == RoutineWaitKind::FixedStep && w.stamp < step; });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeWhere([](const RoutineWait& w) { return w.kind == RoutineWaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  // Destroying a frame runs its locals' destructors, which may stop or start
  // routines: take the dead entries out first and block nested compaction.
  while (needsCompaction_) {
    // Reset first, so that a Kill made by a destructor below sets it again and causes another
    // round.
    needsCompaction_ = false;
    doomed_.clear();
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
      // Destroying a coroutine that is not suspended is undefined behaviour, so a running entry
      // stays.
      if (entries_[r].dead && !entries_[r].running) {
        doomed_.push_back(entries_[r].handle);
        continue;
      }
      // Moves survivors down in their existing order, which is also the order of resumption.
      if (w != r) entries_[w] = entries_[r];
      ++w;
    }
    entries_.resize(w);
    ++passDepth_;
    for (auto h : doomed_) h.destroy();
    --passDepth_;
    doomed_.clear();
  }
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) Kill(e);
  // Makes Compact take every entry, so Clear must not be called from inside a routine.
  for (auto& e : entries_) e.running = false;
  Compact();
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& e : entries_) n += e.dead ? 0 : 1;
  return n;
}

}  // namespace engine
