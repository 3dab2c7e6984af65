// AnimatorStateInfo: a snapshot of the state an animator plays, as returned
// by Animator::GetCurrentAnimatorStateInfo.
#pragma once

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  int shortNameHash = 0;  ///< StringToHash of the state's name; 0 when nothing plays
  int fullPathHash = 0;   ///< StringToHash of "Base Layer." + the state's name
  /// Time over the clip's length: 0..1 for a holding state; a looping state
  /// counts on past 1 (its integer part is the number of loops done).
  float normalizedTime = 0.0f;
  float length = 0.0f;  ///< the clip's length in seconds at speed 1
  float speed = 1.0f;   ///< the state's speed times the animator's
  bool loop = false;

  /// True when `name` is the state's name or its "Base Layer." path.
  bool IsName(std::string_view name) const;
};

}  // namespace engine
