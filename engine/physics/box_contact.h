// BoxContact: the narrow-phase result for two penetrating boxes A and B
// (engine-internal; components see it as ContactPoints in a Collision).
#pragma once

#include "engine/core/vector.h"

namespace engine {

struct BoxContact {
  static constexpr int kMaxPoints = 4;
  int count = 0;
  /// World points midway between the two surfaces.
  Vector3 points[kMaxPoints];
  /// Surface distance at each point; negative while penetrating.
  float separations[kMaxPoints] = {};
  /// Unit normal pointing out of B, towards A.
  Vector3 normalOnB;
  /// The deepest penetration found (positive).
  float depth = 0.0f;
};

}  // namespace engine
