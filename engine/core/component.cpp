// Component services: enabling, routines and delayed calls by name.
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

// Forwards a component's services to its GameObject and to the World, which holds the routine
// scheduler and the queue of delayed calls. Methods that stop, cancel or query use TryGet and do
// nothing, or answer false, without a World; those that start work use Get after checking that the
// component is alive.
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
  // Setting the same value again must not notify the World, which is told of changes only.
  if (enabled_ == value) return;
  enabled_ = value;
  if (World* w = World::TryGet()) w->OnComponentEnabledChanged(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!IsAlive()) return {};
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject_->name() + "' is inactive!");
    return {};
  }
  return World::Get().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (World* w = World::TryGet()) w->Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (World* w = World::TryGet()) w->Routines().StopAll(this);
}

void Component::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0.0f); }

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  if (!IsAlive()) return;
  // The name is resolved now, so an unregistered method warns here and nothing is scheduled.
  const MethodInfo* m = GetType().FindMethod(method);
  if (!m) {
    Log::Warning("Trying to Invoke method: " + GetType().name + "." + std::string(method) + " couldn't be called.");
    return;
  }
  double d = delay > 0.0f ? delay : 0.0;
  // The due time is absolute on the scaled clock: at time 10 a delay of 2 gives 12. A repeat rate
  // of 0 or less becomes 0, which is what Invoke passes for a single call.
  World::Get().Invokes().Schedule(this, m, Time::timeAsDouble() + d, repeatRate > 0.0f ? repeatRate : 0.0);
}

void Component::CancelInvoke(std::string_view method) {
  if (World* w = World::TryGet()) w->Invokes().Cancel(this, method);
}

void Component::CancelInvoke() { CancelInvoke(std::string_view{}); }

bool Component::IsInvoking(std::string_view method) const {
  World* w = World::TryGet();
  return w && w->Invokes().IsPending(this, method);
}

bool Component::IsInvoking() const { return IsInvoking(std::string_view{}); }

}  // namespace engine
