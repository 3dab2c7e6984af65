// TextLayout: lays the runs of a label out in lines (breaking at spaces, or
// inside a word too long for a line, and at newlines), aligns the lines and
// draws them into one RGBA image: white glyphs, coverage in alpha. Each run
// becomes one or more segments (a box of the image plus the run's colour), so
// a label is tinted per segment at draw time and a colour or alpha change
// never draws the glyphs again.
//
// Units: the layout works in raster pixels; `rasterScale` pixels make one
// unit of the label's rect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

/// Where text sits in its rect, as a 3 x 3 grid (upper row first).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
  int fontSize = 14;            ///< in rect units
  FontStyle style = FontStyle::Normal;
  float rasterScale = 1.0f;     ///< raster pixels per rect unit
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float wrapWidth = 0.0f;       ///< rect units; used when `wrap`
  float lineSpacing = 1.0f;     ///< multiplies the font's line distance
  /// Lines below this height (rect units) are dropped; <= 0 keeps every line. The first line always stays.
  float maxHeight = 0.0f;
  bool operator==(const TextSettings&) const = default;
};

/// A box of the block's image drawn with one colour.
struct TextSegment {
  Rect box;               ///< pixels in the image, y down from its top
  bool hasColor = false;  ///< true: `color` from a tag; false: the label's colour
  Color color = Color::White();
};

/// The drawn text of a label: its image and the segments that cover it.
struct TextBlock {
  int width = 0;   ///< image size in pixels
  int height = 0;
  float rasterScale = 1.0f;
  int lineCount = 0;
  int pad = 0;     ///< empty pixels left and right of the widest line
  std::vector<uint8_t> pixels;  ///< RGBA8, rows top down
  std::vector<TextSegment> segments;
  /// Horizontal alignment of the lines inside the image (0 left, 0.5 centre, 1 right).
  float alignX = 0.0f;
  /// Whether every segment takes the label's colour (one quad draws it all).
  bool uniformColor = true;
};

class TextLayout {
 public:
  /// Size in rect units the runs take with these settings (no drawing).
  static Vector2 Measure(const std::vector<RichTextRun>& runs, const TextSettings& settings);
  /// Lays out and draws the runs into `out`.
  static void Build(const std::vector<RichTextRun>& runs, const TextSettings& settings, TextBlock& out);
};

}  // namespace engine::ui
