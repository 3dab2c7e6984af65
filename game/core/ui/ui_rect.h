// UiRect: the rectangle of a user-interface element: its anchored position
// in canvas units.
// NOTE: stand-in until the engine's UI toolkit has rect transforms (see UiText).
#pragma once

#include "engine/core/component.h"
#include "engine/core/vector.h"

class UiRect : public engine::Component {
  ENGINE_OBJECT(UiRect)

 public:
  static void Reflect(engine::TypeBuilder<UiRect>& t);

  engine::Vector2 anchoredPosition;
};
