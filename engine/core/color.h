// Linear RGBA colour with components in [0, 1].
#pragma once

#include <cstdint>

#include "engine/core/mathf.h"

namespace engine {

// Default is opaque black. Nothing here clamps stored components, so arithmetic can leave the 0 to
// 1 range.
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  /// From 8-bit channels, e.g. Color::FromRGBA8(255, 128, 0).
  static constexpr Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // The float divisor avoids integer division: 128 becomes about 0.502 and 255 exactly 1. No
    // gamma conversion is applied.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  /// Blend with t clamped to [0, 1].
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Alpha is scaled too: White() * 0.5f is half-transparent grey. Follow with WithAlpha(1) to dim
  // a colour but keep it opaque.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alphas add as well, so two opaque colours sum to alpha 2.
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Exact float comparison, so computed colours may differ by rounding.
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Its RGB is black, so Lerp from here to White() passes through grey.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace engine
