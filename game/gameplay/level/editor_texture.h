// EditorTexture: the level editor's preview picture of a car or obstacle
// type. Kept so the data round-trips; the game never reads it.
#pragma once

#include <string>

#include "engine/core/type_info.h"

struct EditorTexture {
  ENGINE_STRUCT(EditorTexture)
  static void Reflect(engine::TypeBuilder<EditorTexture>& t);

  std::string texture;  ///< resource name of the picture
  float horizontalOffset = 0.0f;
  float verticalOffset = 0.0f;
};
