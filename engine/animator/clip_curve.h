// ClipCurve: one animated float of an animation clip, a sorted list of keys
// with an interpolation, bound to a property path on the animator's object
// or on a child of it. In data files:
//   {"path": "Panel/Title", "property": "localScale.x", "interpolation": "smooth",
//    "keys": [[0, 0], [0.25, 1.1], {"time": 0.4, "value": 1, "inTangent": 0, "outTangent": 0}]}
// A key given as [time, value, inTangent, outTangent] or with tangents in the
// object form is a Hermite key whatever the curve's interpolation.
#pragma once

#include <string>
#include <vector>

#include "engine/core/type_info.h"

namespace engine {

enum class ClipInterpolation {
  Linear,    ///< straight lines between keys
  Smooth,    ///< Hermite with automatic tangents (flat at the ends): eases in and out
  Constant,  ///< each key's value holds until the next key
};

struct ClipKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   ///< slope arriving at the key (value per second)
  float outTangent = 0.0f;  ///< slope leaving the key
  bool hasTangents = false;
};

struct ClipCurve {
  ENGINE_STRUCT(ClipCurve)
  static void Reflect(TypeBuilder<ClipCurve>& t);

  std::string path;      ///< child path from the animator's object ("" = the object itself)
  std::string property;  ///< a path of AnimatedPropertyRegistry
  ClipInterpolation interpolation = ClipInterpolation::Linear;
  std::vector<ClipKey> keys;

  /// Sorts the keys by time and fills automatic tangents (after loading or editing keys).
  void Prepare();
  /// The value at `time` seconds; the first or last key's value outside the keys; 0 without keys.
  float Evaluate(float time) const;
};

}  // namespace engine
