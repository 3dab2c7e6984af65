// UiImage: a picture on a canvas, named by its sprite resource.
// NOTE: stand-in until the engine's UI toolkit has images (see UiText).
#pragma once

#include <string>

#include "engine/core/component.h"

class UiImage : public engine::Component {
  ENGINE_OBJECT(UiImage)

 public:
  static void Reflect(engine::TypeBuilder<UiImage>& t);

  std::string sprite;  ///< resource name of the sprite shown
};
