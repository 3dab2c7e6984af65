// Routines: C++20 coroutines started on a component and resumed by the
// engine once per frame (see the frame order in engine.h).
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Flash(); co_await WaitForSeconds(0.2f); }
//   }
//   StartCoroutine(Blink());
//
// A routine runs synchronously up to its first wait. Waits: WaitForNextFrame,
// WaitForSeconds (scaled time), WaitForSecondsRealtime, a RoutineHandle (until
// that routine ends), WaitForEndOfFrame, WaitForFixedUpdate. Routines are
// resumed in the order they were started. A routine stops when its owner's
// object is deactivated or destroyed, or by StopCoroutine/StopAllCoroutines;
// disabling only the component does not stop it. A stopped routine's frame is
// destroyed (locals run their destructors) once it is no longer executing.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

/// Identifies a started routine; empty when the start was refused.
struct RoutineHandle {
  uint64_t id = 0;
  bool IsEmpty() const { return id == 0; }
  bool operator==(const RoutineHandle&) const = default;

  // co_await handle: waits until that routine has ended.
  bool await_ready() const noexcept;
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept;
  void await_resume() const noexcept {}
};

enum class RoutineWaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, Routine, EndOfFrame, FixedStep };

struct RoutineWait {
  RoutineWaitKind kind = RoutineWaitKind::None;
  double until = 0.0;        ///< Seconds / RealSeconds: the time to resume at
  uint64_t stamp = 0;        ///< frame or fixed-step count when the wait began
  RoutineHandle other;       ///< Routine: the routine waited for
};

/// The return type of a routine coroutine.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Routine frames come from a recycling pool so that steady play does not hit the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool IsValid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_{};
};

namespace detail {
uint64_t RoutineFrameStamp();
uint64_t RoutineFixedStamp();
double RoutineScaledNow();
double RoutineRealNow();
bool RoutineIsRunning(RoutineHandle h);
}  // namespace detail

/// Base of the built-in waits: they only work inside a Routine.
struct RoutineAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

struct WaitForNextFrame : RoutineAwaiter {
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWaitKind::NextFrame, 0.0, detail::RoutineFrameStamp(), {}};
  }
};

struct WaitForSeconds : RoutineAwaiter {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWaitKind::Seconds, detail::RoutineScaledNow() + seconds, detail::RoutineFrameStamp(), {}};
  }
};

struct WaitForSecondsRealtime : RoutineAwaiter {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWaitKind::RealSeconds, detail::RoutineRealNow() + seconds, detail::RoutineFrameStamp(), {}};
  }
};

struct WaitForEndOfFrame : RoutineAwaiter {
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWaitKind::EndOfFrame, 0.0, detail::RoutineFrameStamp(), {}};
  }
};

struct WaitForFixedUpdate : RoutineAwaiter {
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWaitKind::FixedStep, 0.0, detail::RoutineFixedStamp(), {}};
  }
};

inline bool RoutineHandle::await_ready() const noexcept { return !detail::RoutineIsRunning(*this); }

template <class P>
void RoutineHandle::await_suspend(std::coroutine_handle<P> h) noexcept {
  static_assert(std::is_same_v<P, Routine::promise_type>, "only a Routine can wait for another routine");
  h.promise().wait = {RoutineWaitKind::Routine, 0.0, detail::RoutineFrameStamp(), *this};
}

}  // namespace engine
