// The recording component of the physics tests.
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {

// Turns physics callbacks into text lines in one shared list, which keeps their order across
// objects. Each handler records before running its hook, so a hook already finds its own event
// there.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

void EventLog::OnCollisionEnter(const engine::Collision& c) {
  Events().push_back(gameObject()->name() + ":Contact:" + c.gameObject->name());
  contacts.push_back(c);
  if (onContact) onContact(c);
}

void EventLog::OnTriggerEnter(engine::Collider& other) {
  Events().push_back(gameObject()->name() + ":Trigger:" + other.gameObject()->name());
  if (onTrigger) onTrigger(other);
}

}  // namespace physics_test
