// RenderTexture: an offscreen colour (RGBA8) and depth target a camera can
// draw into instead of the screen; also the module's own back buffer. Made by
// code, which owns it; GPU storage is created on first use.
#pragma once

#include "engine/render/gpu_handle.h"

namespace engine {

class Image;

class RenderTexture {
 public:
  /// Sizes below 1 become 1; depthBits 0 gives no depth buffer, otherwise 24.
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  void Resize(int width, int height);

  /// Makes this the draw target; false without a graphics context.
  bool Bind();
  /// Copies the pixels into `out` (bottom row first; reuses its buffer); false without graphics.
  bool ReadPixels(Image& out);
  /// The GL colour texture (0 before first use).
  uint32_t colorTexture() const { return color_.Get(); }
  uint32_t framebuffer() const { return fbo_.Get(); }

 private:
  bool Create();
  void Destroy();

  int width_;
  int height_;
  int depthBits_;
  GpuHandle fbo_, color_, depth_;
};

}  // namespace engine
