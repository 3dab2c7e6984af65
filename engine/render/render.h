// The rendering module: window (or offscreen surface), cameras, meshes,
// materials and shaders, lights, sprites, particles, 2D overlay drawing and
// screenshots. Apps and tests call InstallRendering after creating the engine.
#pragma once

#include "engine/core/engine.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_hooks.h"
#include "engine/render/render_options.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace engine {

/// Registers the module's component and asset types, the ".png" and ".obj" loaders and the
/// built-in meshes ("Box", "Plane", "Quad", "Cylinder", "Sphere") and shaders, opens the
/// surface and adds the render system. Returns the system (check hasGraphics()).
RenderSystem& InstallRendering(Engine& engine, RenderOptions options = {});

}  // namespace engine
