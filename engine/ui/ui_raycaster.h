// UiRaycaster: what user-interface element is under a screen point. Screen
// canvases are tested first, the highest sortingOrder first; inside a canvas
// the element drawn last (later in the hierarchy) wins. Only then world
// canvases, each through its event camera's ray (the main camera unless set):
// the highest sortingOrder, then the nearest hit, wins.
//
// An element is hit when it is a Graphic with raycastTarget on, enabled, on
// an active object, inside an enabled canvas, under canvas groups that block
// raycasts, and the point lies on it. Hits ignore alpha: a clear panel still
// catches the pointer. An element scaled to nothing cannot be hit.
#pragma once

#include <vector>

#include "engine/core/matrix4x4.h"
#include "engine/core/vector.h"

namespace engine {
class Camera;
class Transform;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

struct UiRaycastHit {
  Graphic* graphic = nullptr;  ///< valid for the current call only
  Canvas* canvas = nullptr;    ///< the root canvas hit
  Vector3 worldPosition;       ///< screen pixels (z 0) for screen canvases
  float distance = 0.0f;       ///< along the camera ray, for world canvases
};

class UiRaycaster {
 public:
  /// The topmost element under `screen`; false when none. `screenCanvases` and
  /// `worldCanvases` are root canvases sorted bottom to top.
  static bool Raycast(const std::vector<Canvas*>& screenCanvases, const std::vector<Canvas*>& worldCanvases,
                      Vector2 screen, UiRaycastHit& out);
  /// A screen point in a rect's own space: through the canvas's pixel mapping on a screen
  /// canvas, through the camera ray on a world canvas (or a free element). False when the
  /// ray misses its plane or the mapping is degenerate.
  static bool ScreenPointToLocal(const RectTransform& rect, Vector2 screen, Vector2& local);
  /// A world or screen point under a matrix to that matrix's local x, y (z dropped); false when degenerate.
  static bool ScreenToLocal2D(const Matrix4x4& localToScreen, Vector2 screen, Vector2& local);
  /// Where `ray` crosses the z = 0 plane of `localToWorld`, in local x, y; false when it misses.
  static bool RayToLocal(const Matrix4x4& localToWorld, const Vector3& origin, const Vector3& direction,
                         Vector2& local, float& distance);
};

}  // namespace engine::ui
