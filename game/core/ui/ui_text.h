// UiText: a text label on a screen canvas or in world space.
// NOTE: stand-in until the engine's UI toolkit has labels; it only holds the
// text so game code and tests can write and read it. SceneUi is the one
// place that touches it.
#pragma once

#include <string>

#include "engine/core/component.h"

class UiText : public engine::Component {
  ENGINE_OBJECT(UiText)

 public:
  static void Reflect(engine::TypeBuilder<UiText>& t);

  std::string text;
  bool worldSpace = false;  ///< on a world-space canvas
};
