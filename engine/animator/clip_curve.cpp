// Curve evaluation: key search, linear, constant and Hermite segments.
#include "engine/animator/clip_curve.h"

#include <algorithm>

#include "engine/animator/animator_codecs_internal.h"

namespace engine {

void ClipCurve::Reflect(TypeBuilder<ClipCurve>& t) {
  t.Field("path", &ClipCurve::path)
      .Field("property", &ClipCurve::property)
      .Field("interpolation", &ClipCurve::interpolation)
      .Field("keys", &ClipCurve::keys);
}

void ClipCurve::Prepare() {
  std::stable_sort(keys.begin(), keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
  if (interpolation != ClipInterpolation::Smooth) return;
  // Automatic tangents: the slope between the neighbours, flat at both ends,
  // so that a two-key curve eases in and out.
  const size_t n = keys.size();
  for (size_t i = 0; i < n; ++i) {
    ClipKey& k = keys[i];
    if (k.hasTangents) continue;
    float slope = 0.0f;
    if (i > 0 && i + 1 < n) {
      float span = keys[i + 1].time - keys[i - 1].time;
      slope = span > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / span : 0.0f;
    }
    k.inTangent = k.outTangent = slope;
  }
}

float ClipCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key after `time`; the segment is [hi - 1, hi].
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
  const ClipKey& k1 = *it;
  const ClipKey& k0 = *(it - 1);
  if (interpolation == ClipInterpolation::Constant) return k0.value;
  const float span = k1.time - k0.time;
  if (span <= 0.0f) return k1.value;
  const float s = (time - k0.time) / span;
  const bool hermite = interpolation == ClipInterpolation::Smooth || k0.hasTangents || k1.hasTangents;
  if (!hermite) return k0.value + (k1.value - k0.value) * s;
  // In a linear curve a key without tangents takes the segment's own slope.
  const float linear = (k1.value - k0.value) / span;
  const bool autoTangents = interpolation == ClipInterpolation::Smooth;
  const float m0 = k0.hasTangents || autoTangents ? k0.outTangent : linear;
  const float m1 = k1.hasTangents || autoTangents ? k1.inTangent : linear;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * span * m0 + h01 * k1.value + h11 * span * m1;
}

}  // namespace engine
