// State-name tests of a state snapshot.
#include "engine/animator/animator_state_info.h"

#include "engine/animator/animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int h = Animator::StringToHash(name);
  return h != 0 && (h == shortNameHash || h == fullPathHash);
}

}  // namespace engine
