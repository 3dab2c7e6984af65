// PlayRecorder: the clip-start event.
#include "tests/game/gameplay/play_recorder.h"

#include "engine/animator/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"

namespace gameplay_test {

void PlayRecorder::Reflect(engine::TypeBuilder<PlayRecorder>& t) {
  t.Method("PlayStarted", &PlayRecorder::PlayStarted);
}

// A start counts only while the animator's speed is above zero; at zero, in reverse or without an
// animator on this object, plays stays unchanged.
void PlayRecorder::PlayStarted() {
  const auto* animator = gameObject()->GetComponent<engine::Animator>();
  if (animator && animator->speed() > 0.0f) ++plays;
}

}  // namespace gameplay_test
