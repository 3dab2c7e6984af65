// Vector2Int: a pair of whole numbers for grid cells and cell counts (a
// level's columns and rows, a car's width and length, a record's cell).
// Data files write it as an array [x, y] of integers.
#pragma once

#include "engine/core/type_info.h"

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr bool operator==(const Vector2Int&) const = default;
};

namespace engine {

/// [x, y] with two integers; anything else is a load error naming the field.
template <>
struct FieldCodec<Vector2Int> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& value, Vector2Int& out, LoadContext& ctx);
};

}  // namespace engine
