// RenderSettings: scene-wide lighting values shared by every camera.
#pragma once

#include "engine/core/color.h"

namespace engine {

class RenderSettings {
 public:
  static constexpr Color kDefaultAmbient{0.45f, 0.47f, 0.52f, 1.0f};

  /// Light every surface gets whatever its facing (soft, slightly cool by default).
  static const Color& ambientLight() { return ambient_; }
  static void SetAmbientLight(const Color& c) { ambient_ = c; }
  static void Reset() { ambient_ = kDefaultAmbient; }

 private:
  static inline Color ambient_ = kDefaultAmbient;
};

}  // namespace engine
