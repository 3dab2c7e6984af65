// UiRenderer: draws canvases through the render module's 2D batch. Screen
// canvases draw in the overlay pass, bottom to top; inside a canvas, elements
// draw in hierarchy order (parents before children, earlier siblings first).
// World canvases and free world elements draw in each camera's pass that sees
// their layer, farthest first, depth tested against the scene.
//
// Per element: its quads (Graphic::Populate) in its own space, moved by the
// transform chain, coloured by its colour, its control's tint and the alpha
// of its canvas groups. Inactive objects, disabled components, disabled
// nested canvases and elements whose alpha reaches 0 draw nothing; a
// RectMask2D clips what is below it on screen canvases. The quad
// buffer is reused, so a steady interface allocates nothing.
#pragma once

#include <vector>

#include "engine/core/matrix4x4.h"
#include "engine/core/rect.h"
#include "engine/ui/ui_mesh.h"

namespace engine {
class Camera;
class GameObject;
class Renderer2D;
class Transform;
}

namespace engine::ui {

class Canvas;
class Graphic;

class UiRenderer {
 public:
  /// Draws screen canvases (sorted bottom to top) into a batch in screen space.
  void DrawScreen(Renderer2D& batch, const std::vector<Canvas*>& canvases);
  /// Draws world canvases and free world elements for one camera.
  void DrawWorld(Camera& camera, Renderer2D& batch, const std::vector<Canvas*>& canvases,
                 const std::vector<Graphic*>& freeGraphics);
  /// Draws one tree (a canvas or a free element) with its root's world matrix.
  void DrawTree(const Transform& root, Renderer2D& batch);
  /// Quads drawn since the last reset (tests and benchmarks).
  int quadCount() const { return quads_; }
  void ResetStats() { quads_ = 0; }
  /// Collects the quads of one graphic in its own space, as it would draw (tests).
  void Collect(Graphic& graphic, float groupAlpha, UiMesh& out) const;

 private:
  void Walk(const Transform& t, const Matrix4x4& parent, float alpha, bool isRoot, Renderer2D& batch);
  void DrawGraphic(Graphic& g, const Matrix4x4& m, float alpha, Renderer2D& batch);
  /// Narrows the clip to a mask's rect (screen canvases).
  void PushClip(const GameObject& go, const Matrix4x4& m, Renderer2D& batch);

  struct WorldItem {
    float distance;
    Canvas* canvas;    ///< a world canvas, or
    Graphic* graphic;  ///< a free world element
  };

  UiMesh mesh_;
  std::vector<WorldItem> order_;  ///< world items sorted by distance, reused
  int quads_ = 0;
  bool screenSpace_ = false;
  bool clipOn_ = false;
  Rect clip_;
};

}  // namespace engine::ui
