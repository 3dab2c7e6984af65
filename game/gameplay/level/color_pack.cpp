// ColorPack: data-file fields and the random pick.
#include "game/gameplay/level/color_pack.h"

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

// Loads the body colours of a skin and picks one by random index, with white as the fallback for
// an empty list.
void ColorPack::Reflect(engine::TypeBuilder<ColorPack>& t) { t.Field("bodyColors", &ColorPack::bodyColors); }

engine::Color ColorPack::GetRandomBodyColor() const {
  if (bodyColors.empty()) {
    engine::Log::Error("ColorPack has no body colours; using white");
    return engine::Color::White();
  }
  // The early return above guarantees at least one colour here.
  int index = engine::Random::Range(0, static_cast<int>(bodyColors.size()));
  return bodyColors[static_cast<size_t>(index)];
}
