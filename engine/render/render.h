// The rendering module: window (or offscreen surface), cameras, meshes,
// materials, lights, sprites, particles, 2D overlay drawing and screenshots.
// Apps and tests call InstallRendering after creating the engine.
#pragma once

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {

/// How the rendering module opens its surface.
struct RenderOptions {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  /// A real window when false (needs a display); SDL's offscreen driver when true.
  bool headless = false;
  bool resizable = true;
  const char* title = "Car Park";
};

/// Registers the module's types and loaders and adds the render system.
void InstallRendering(Engine& engine, RenderOptions options = {});

}  // namespace engine
