// TutorialInfo: data-file fields and step access.
#include "game/gameplay/level/tutorial_info.h"

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "game/gameplay/level/level.h"

namespace engine {
// Each name sits at the index equal to its enumerator's value (Left 0, Top 1, Right 2, Down 3), so
// the array and the enum must be reordered together, and count must stay the array's length.
template <>
struct EnumNames<TutorialInfo::SwipeDirection> {
  static constexpr const char* const kNames[] = {"Left", "Top", "Right", "Down"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 4;
};
}  // namespace engine

void TutorialInfo::Reflect(engine::TypeBuilder<TutorialInfo>& t) {
  t.Field("level", &TutorialInfo::level).Field("steps", &TutorialInfo::steps);
}

void TutorialInfo::TutorialStep::Reflect(engine::TypeBuilder<TutorialStep>& t) {
  t.Field("carId", &TutorialStep::carId).Field("direction", &TutorialStep::direction);
}

TutorialInfo::TutorialStep TutorialInfo::GetStep(int index) const {
  // The range is checked while index is still signed. The default step given for a bad index is
  // car 0 swiped Left, which looks the same as a real step.
  if (index < 0 || index >= StepsCount()) {
    engine::Log::Error("Tutorial has no step " + std::to_string(index));
    return {};
  }
  return steps[static_cast<size_t>(index)];
}
