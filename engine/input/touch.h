// Touch: one finger as the game's pointer presents it. On the desktop the
// left mouse button is finger 0 while it is held and in the frame it lifts.
#pragma once

#include "engine/core/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  /// Screen pixels, origin at the bottom left.
  Vector2 position;
  /// Movement during this frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Stationary;
  int tapCount = 0;
};

}  // namespace engine
