// CollisionData: one keyframe of the tilt that a hit car or obstacle plays:
// the easing, the length in seconds and the tilt angle in degrees reached
// at its end. A value record, handed out by copy.
#pragma once

#include "engine/core/type_info.h"
#include "game/core/tween/ease.h"

struct CollisionData {
  ENGINE_STRUCT(CollisionData)
  static void Reflect(engine::TypeBuilder<CollisionData>& t);

  Ease::Type EaseFunction() const { return easeFunction; }
  float Duration() const { return duration; }
  float Offset() const { return offset; }

  Ease::Type easeFunction = Ease::Type::Linear;
  float duration = 0.0f;
  float offset = 0.0f;
};
