// Renderer2D: a batch of textured, coloured quads for the user interface, text
// and debug drawing. Quads are queued and drawn in order with as few draw calls
// as textures allow; the batch is flushed when its space, texture or state
// changes and at the end of each pass. Alpha blending is always on.
//
// Screen space: x, y in screen pixels (origin bottom left, y up), z ignored,
// no depth test. World space: corners in world units through a camera's
// view-projection, optionally depth tested against the scene that camera drew.
// Clip rectangles are always in screen pixels.
//
// Passes receive a batch from RenderHooks; the batch allocates nothing once its
// buffers have reached the largest frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/rect.h"
#include "engine/core/vector.h"
#include "engine/render/gpu_handle.h"

namespace engine {

class Camera;
class Texture;

class Renderer2D {
 public:
  Renderer2D();
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  /// Screen pixels of the whole screen (the state overlay passes start in).
  void BeginScreenSpace();
  /// World units through `camera`, drawn into its viewport.
  void BeginWorldSpace(const Camera& camera, bool depthTest = true);

  /// Clips the following quads to a rectangle in screen pixels.
  void SetClipRect(const Rect& screenRect);
  void ClearClipRect();
  bool hasClipRect() const { return clipOn_; }

  /// An axis-aligned quad in the current space's x, y plane (z = 0); uv is the texture's sub-rectangle.
  void DrawQuad(const Rect& rect, const Color& color, const Texture* texture = nullptr,
                const Rect& uv = Rect(0, 0, 1, 1));
  /// A quad from four corners: bottom left, top left, top right, bottom right.
  void DrawQuad(const Vector3 corners[4], const Color& color, const Texture* texture = nullptr,
                const Rect& uv = Rect(0, 0, 1, 1));
  /// The general form: a colour and a uv per corner (same corner order).
  void DrawQuad(const Vector3 corners[4], const Color colors[4], const Vector2 uvs[4], const Texture* texture);

  /// Draws what is queued.
  void Flush();
  /// Quads and draw calls since the last ResetStats (for benchmarks and tests).
  int quadCount() const { return statQuads_; }
  int drawCallCount() const { return statDraws_; }
  void ResetStats() { statQuads_ = statDraws_ = 0; }

 private:
  struct Vertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
    float clip[4];
  };

  void Begin(const Matrix4x4& viewProjection, const Rect& viewportPixels, bool depthTest);
  void EnsureGpu();

  std::vector<Vertex> vertices_;
  const Texture* texture_ = nullptr;
  Matrix4x4 viewProjection_;
  Rect viewport_;
  bool depthTest_ = false;
  bool clipOn_ = false;
  float clip_[4] = {-1e9f, -1e9f, 1e9f, 1e9f};
  GpuHandle vao_, vbo_, ibo_;
  int iboQuads_ = 0;
  int statQuads_ = 0;
  int statDraws_ = 0;
};

}  // namespace engine
