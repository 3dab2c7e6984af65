// RectTransform: the rectangle of a user-interface element, laid out against
// the rectangle of its parent (anchors, pivot, anchored position, size delta).
//
// The object's Transform stays the one truth of placement: x and y of its
// local position are the pivot's place in the parent's pivot space, so world
// corners, animators and tweens of the transform all see the same thing.
// anchoredPosition() is read back from the transform (local position minus
// the anchor reference point), so writes to the transform are never lost.
//
// When a parent's rectangle changes (size, anchors, pivot, a new parent, a
// canvas resized to the window), each child keeps its anchored position and
// size delta and moves with its anchors: setters re-lay the subtree at once,
// and the UI system re-lays every canvas once per frame (which also catches
// re-parenting). A rect whose parent has no RectTransform (a canvas root, a
// free world label) is not moved by anchors: its anchored position is its
// local position.
#pragma once

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/core/vector.h"

namespace engine::ui {

class RectTransform : public Component {
  ENGINE_OBJECT(RectTransform)

 public:
  enum class Axis { Horizontal, Vertical };

  // --- Layout values -------------------------------------------------------------
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  /// Both anchors at once (one re-layout).
  void SetAnchors(Vector2 min, Vector2 max);
  /// The pivot in the rect's own normalised space: (0, 0) lower left, (1, 1) upper right.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  /// The pivot's offset from the anchor reference point, in the parent's units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  /// The size minus the part the anchors give (the size itself when both anchors meet).
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  /// Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  /// Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  /// Sets the size along one axis, keeping the anchors (the size delta changes).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // --- Derived geometry ------------------------------------------------------------
  /// The rectangle in the element's own space, relative to its pivot.
  Rect rect() const;
  /// Local corners (lower left, upper left, upper right, lower right) in the element's space.
  void GetLocalCorners(Vector3 out[4]) const;
  /// The same corners in world space (screen pixels for a screen canvas).
  void GetWorldCorners(Vector3 out[4]) const;
  /// The parent's RectTransform, or null.
  RectTransform* parentRect() const;

  // --- Engine use ---------------------------------------------------------------------
  /// Moves the element to follow its anchors after the parent's rect changed, then its subtree.
  void Relayout();
  /// A canvas drives its own root rect (size from the window); it is not laid out by anchors.
  void SetDrivenByCanvas(bool driven) { drivenByCanvas_ = driven; }
  bool drivenByCanvas() const { return drivenByCanvas_; }
  /// Makes this the root rect of a screen canvas: anchors at the origin, pivot in the
  /// middle, `size` in canvas units; the canvas places the transform itself.
  void DriveAsCanvasRoot(Vector2 size);

  /// Lays the element out against its parent for the first time.
  void Awake() override;

  static void Reflect(TypeBuilder<RectTransform>& t);

 private:
  /// The size of the parent's rect the anchors span (zero without one, or when driven by a canvas).
  Vector2 ParentSize() const;
  /// The anchor reference point in the parent's pivot space (zero without a parent rect).
  Vector2 AnchorReference() const;
  /// Makes sure the first layout ran (components read before their Awake, templates).
  void EnsureApplied() const;
  void ApplyFirstLayout() const;
  void RelayoutSelf();
  void RelayoutChildren();
  /// Keeps the anchored position while the anchors, pivot or parent change.
  void ChangeLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  /// The anchored position as loaded (and kept up to date by the setters and the layout pass).
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
  /// The anchor reference point the transform's local position was last laid against.
  mutable Vector2 appliedReference_{};
  mutable bool applied_ = false;
  bool drivenByCanvas_ = false;
};

}  // namespace engine::ui
