// Collision: contact access.
#include "engine/physics/collision.h"

namespace engine {

// With three contacts, index 7 reads contact 2 and -1 reads contact 0; with none, the static zero
// point keeps the returned reference valid.
const ContactPoint& Collision::GetContact(int index) const {
  static const ContactPoint kNone{};
  if (contactCount <= 0) return kNone;
  if (index < 0) index = 0;
  if (index >= contactCount) index = contactCount - 1;
  return contacts[index];
}

}  // namespace engine
