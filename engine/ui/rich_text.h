// RichText: splits a label's text into runs of one style, reading the tags
// the game writes: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>,
// <b> and <i>, each closed by its </tag>. Tags nest. A tag that is not one of
// these, a closing tag with nothing open to close, or a tag cut off by the
// end of the text is kept as plain text, so a typo shows up on screen rather
// than swallowing characters. Newlines stay in the runs; layout breaks there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine::ui {

/// A piece of text in one style. `size` is in the label's units: 0 means the
/// label's own size, a negative value -p means p percent of it.
struct RichTextRun {
  std::string text;
  bool hasColor = false;
  Color color = Color::White();
  int size = 0;
  bool bold = false;
  bool italic = false;
};

class RichText {
 public:
  /// Fills `out` with the runs of `text` (tags read only when `rich`); empty runs are dropped.
  /// `out` is cleared first; its capacity is reused.
  static void Parse(std::string_view text, bool rich, std::vector<RichTextRun>& out);
  /// A colour value of a tag: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
  static bool ParseColor(std::string_view value, Color& out);
  /// The text without its tags (what a player reads).
  static std::string StripTags(std::string_view text);
};

}  // namespace engine::ui
