// ColorPack: the body colours of one car skin. Held by the car-skin store
// product; the level controller keeps the selected skin's pack.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/type_info.h"

struct ColorPack {
  ENGINE_STRUCT(ColorPack)
  static void Reflect(engine::TypeBuilder<ColorPack>& t);

  const std::vector<engine::Color>& BodyColors() const { return bodyColors; }
  /// One colour picked with a uniform random index. An empty pack is broken
  /// data: it logs an error and gives white, so a car is never left unpainted.
  engine::Color GetRandomBodyColor() const;

  std::vector<engine::Color> bodyColors;
};
