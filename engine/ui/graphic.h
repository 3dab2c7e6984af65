// Graphic: the base of drawn elements (Image, Text): a colour, whether the
// pointer hits it (raycastTarget), and the quads it draws in its own space.
// The colour is the element's own and is never changed by the toolkit: a
// control's press tint is kept apart (transitionTint) and multiplied in when
// drawn, so the game and animators can set colours and alphas freely.
//
// A graphic under a canvas is drawn and hit as part of that canvas's tree.
// One under no canvas is a free world element (a world-space label beside
// sprites): enabled ones on active objects join the UI system in OnEnable,
// leave in OnDisable, and each camera that sees their layer draws them.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
  ENGINE_OBJECT(Graphic)

 public:
  const Color& color() const { return color_; }
  /// Stored as given (no clamping); drawing clamps.
  void SetColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  /// The press/disabled tint of a control driving this graphic (white when none).
  const Color& transitionTint() const { return tint_; }
  void SetTransitionTint(const Color& tint) { tint_ = tint; }

  RectTransform* rectTransform() const;
  /// The element's rect in its own space; an element without a RectTransform is a point at its origin.
  Rect LocalRect() const;
  /// The nearest canvas on this object or a parent (enabled or not); null for a free world element.
  Canvas* canvas() const;

  /// Appends the element's quads in its own space. `color` is the colour to draw with:
  /// the element's colour times its tint, with the alpha of its canvas groups applied.
  virtual void Populate(UiMesh& mesh, const Color& color) = 0;
  /// Whether a point in the element's own space lies on it (the rect, by default).
  virtual bool HitTest(Vector2 localPoint) const;

  /// Joins the free world elements when no canvas holds it.
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Graphic>& t);

 protected:
  Color color_ = Color::White();
  bool raycastTarget_ = true;

 private:
  Color tint_ = Color::White();
};

}  // namespace engine::ui
