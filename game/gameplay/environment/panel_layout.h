// PanelLayout: the sizing shared by the world-space panels in the car park.
// A level of X x Y cells gets a canvas of (100 X, 100 Y) units and the unit
// a = 10 x min(X, Y); font sizes are whole numbers taken from rect heights.
#pragma once

#include "engine/core/vector.h"

class Level;

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class PanelLayout {
 public:
  PanelLayout() = delete;

  /// (100 X, 100 Y); (100, 100) without a level.
  static engine::Vector2 CanvasSize(const Level* level);
  /// min(X, Y) cells; 1 without a level.
  static int MinSide(const Level* level);
  /// The sizing unit a = min(X, Y) x 100 / 10.
  static float Unit(const Level* level);
  /// A headline's font for a rect of `height`: height / 200 x 126, truncated.
  static int HeadlineFont(float height);
  /// A decline text's font for a rect of `height`: height / 100 x 72, truncated.
  static int DeclineFont(float height);
  /// Where a decline text of font `font` sits: (0, font x 0.6944444).
  static engine::Vector2 DeclinePosition(int font);

  /// Size and anchored position of a rect; null is skipped.
  static void Place(engine::ui::RectTransform* rect, engine::Vector2 size, engine::Vector2 position);
  /// The rect of a label's own object (null for none).
  static engine::ui::RectTransform* RectOf(engine::ui::Text* label);
  /// Copies a twin panel's rect size / font size; nothing when either side is null.
  static void CopySize(engine::ui::RectTransform* to, const engine::ui::RectTransform* from);
  static void CopyFont(engine::ui::Text* to, const engine::ui::Text* from);
};
