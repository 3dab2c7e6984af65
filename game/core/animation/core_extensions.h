// CoreExtensions: small colour, vector and list helpers shared by the game's
// animation callers (alpha from a byte, one axis replaced, a random pick).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"
#include "engine/core/vector.h"

class CoreExtensions {
 public:
  CoreExtensions() = delete;

  /// The colour with alpha = a / 255 (128 gives 0.5019608).
  static engine::Color SetAlpha(const engine::Color& color, int a);
  /// The colour with alpha = a; red, green and blue unchanged.
  static engine::Color SetAlpha(const engine::Color& color, float a);

  /// The vector with one component replaced.
  static engine::Vector3 SetX(const engine::Vector3& vector, float x);
  static engine::Vector3 SetY(const engine::Vector3& vector, float y);
  static engine::Vector3 SetZ(const engine::Vector3& vector, float z);
  /// The vector with `x` added to its x.
  static engine::Vector2 AddToX(const engine::Vector2& vector, float x);

  /// The element at a uniform random index from 0 to count - 1, or null
  /// (drawing no number) when there is none. Valid while the list is unchanged.
  template <class T>
  static const T* GetRandomItem(std::span<const T> items) {
    if (items.empty()) return nullptr;
    return &items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
  }
  template <class T>
  static const T* GetRandomItem(const std::vector<T>& items) {
    return GetRandomItem(std::span<const T>(items));
  }
  template <class T, std::size_t N>
  static const T* GetRandomItem(const T (&items)[N]) {
    return GetRandomItem(std::span<const T>(items));
  }
};
