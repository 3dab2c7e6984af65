// Canvas scaling maths; see canvas_scaler.h.
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/field_codec.h"

namespace engine::ui {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  t.Field("scaleFactor", &CanvasScaler::scaleFactor);
  t.Field("referenceResolution", &CanvasScaler::referenceResolution);
  t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(int width, int height) const {
  float s = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
    // This guard comes before the logarithms, which need ratios above zero.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || width <= 0 || height <= 0) return 1.0f;
    float logW = std::log2(static_cast<float>(width) / referenceResolution.x);
    float logH = std::log2(static_cast<float>(height) / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // A 2160 x 960 window against 1080 x 1920 gives logs 1 and -1; match 0.5 lands on 0, so the
    // scale is 1.
    s = std::exp2(logW + (logH - logW) * match);
  }
  // Canvas::FitToScreen divides by this result, so tiny, negative, infinite and NaN scales become
  // 1; NaN fails the comparison.
  return s > 1e-4f && std::isfinite(s) ? s : 1.0f;
}

}  // namespace engine::ui
