// PlayRecorder: counts how often the animator on its object started one of
// the test clips forwards. The clips call "PlayStarted" at their start; a
// clip run backwards (a closing panel) passes that event too on its way
// back to the start, and is not counted.
#pragma once

#include "engine/core/component.h"

namespace gameplay_test {

class PlayRecorder : public engine::Component {
  ENGINE_OBJECT(PlayRecorder)

 public:
  static void Reflect(engine::TypeBuilder<PlayRecorder>& t);

  /// The clip-start event.
  void PlayStarted();

  /// Forward starts so far.
  int plays = 0;
};

}  // namespace gameplay_test
