// RenderSystem: the rendering module's place in the frame. At frame start it
// reads window events; at render time (after LateUpdate) it refreshes
// generated geometry, then for every enabled camera in depth order (lowest
// first, ties in enabling order) runs the before-camera hooks, culls (this is
// what Renderer::isVisible reports until the next frame), draws the scene and
// the camera passes, runs the after-camera hooks; then the overlay passes,
// shows the frame and writes requested screenshots. Without graphics it still
// culls, so visibility works in logic tests.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/image.h"
#include "engine/render/render_options.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/scene_renderer.h"

namespace engine {

class Camera;

class RenderSystem : public EngineSystem {
 public:
  RenderSystem(Engine& engine, const RenderOptions& options);
  ~RenderSystem() override;

  void OnFrameStart() override;
  void OnRender() override;

  /// True when frames are drawn (a GL 3.3 context is open for this system).
  bool hasGraphics() const { return graphics_; }
  /// Draws one camera now into its target texture or the back buffer.
  void RenderCamera(Camera& camera);
  /// The most recently drawn frame (screen pixels, bottom row first); false before the first or without graphics.
  bool ReadScreenPixels(Image& out);

  /// Figures of the last frame: mesh draw calls, renderers drawn (summed over cameras), 2D quads.
  int lastDrawCalls() const { return lastDrawCalls_; }
  int lastRenderersDrawn() const { return lastRenderersDrawn_; }
  int lastQuads() const { return lastQuads_; }
  Renderer2D& batch() { return batch_; }

 private:
  void PrepareRenderers();
  void SortCameras();
  void PresentFrame();

  Engine& engine_;
  bool graphics_ = false;
  bool frameDrawn_ = false;
  RenderTexture backBuffer_;
  SceneRenderer scene_;
  Renderer2D batch_;
  std::vector<Camera*> cameras_;  ///< this frame's cameras, for the OnRender call only
  Image captureImage_;
  int lastDrawCalls_ = 0;
  int lastRenderersDrawn_ = 0;
  int lastQuads_ = 0;
};

}  // namespace engine
