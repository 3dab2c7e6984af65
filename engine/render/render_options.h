// RenderOptions: how InstallRendering opens the module's surface.
#pragma once

#include <string>

#include "engine/render/screen.h"

namespace engine {

enum class RenderMode {
  Window,     ///< a real window (falls back to offscreen, with a warning, when none can open)
  Offscreen,  ///< SDL's offscreen driver: the same GL drawing with nothing shown
  None,       ///< no graphics at all: cameras still cull, so isVisible works in logic tests
};

struct RenderOptions {
  RenderMode mode = RenderMode::Window;
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  bool resizable = true;
  /// Keep the 9:16 (width:height) content area when the window is resized, with bars around it.
  bool keepAspect = true;
  std::string title = "Car Park";
};

}  // namespace engine
