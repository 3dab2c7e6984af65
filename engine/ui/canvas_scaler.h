// CanvasScaler: how a screen canvas's units map to window pixels. With
// ScaleWithScreenSize the canvas keeps a reference resolution and scales it to
// the window, blending between fitting the width (match 0) and the height
// (match 1) on a log scale, so a 1080 x 1920 layout reads the same on every
// phone. The Canvas on the same object reads it each frame; changes take
// effect at the next fit (the start of the next frame, or Canvas::Refit).
#pragma once

#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
  ENGINE_OBJECT(CanvasScaler)

 public:
  // --- Editor fields (data files use these names) -------------------------------
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  /// Pixels per canvas unit with ConstantPixelSize.
  float scaleFactor = 1.0f;
  /// The layout's design size with ScaleWithScreenSize.
  Vector2 referenceResolution{800.0f, 600.0f};
  /// 0 fits the width, 1 the height, values between blend the two.
  float matchWidthOrHeight = 0.0f;

  /// Window pixels per canvas unit for a window of `width` x `height` pixels (always > 0).
  float ScaleFor(int width, int height) const;

  static void Reflect(TypeBuilder<CanvasScaler>& t);
};

}  // namespace engine::ui

namespace engine {
template <class E>
struct EnumNames;
inline constexpr const char* kUiScaleModeNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
template <>
struct EnumNames<ui::ScaleMode> {
  static constexpr const char* const* names = kUiScaleModeNames;
  static constexpr int count = 2;
};
}  // namespace engine
