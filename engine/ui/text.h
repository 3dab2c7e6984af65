// Text: a label, on a canvas or free in the world. The text may carry the
// rich-text tags of RichText (colour, size, bold, italic) when
// supportRichText is on. It is laid out in the element's rect: wrapped at its
// width or running past it, lines past its height dropped or kept, aligned on
// a 3 x 3 grid, optionally shrunk to fit (best fit). Drawing goes through the
// shared TextCache: the glyphs are drawn again only when the text, its size,
// style or box change, never for colour or alpha (those tint the quads), so
// an unchanged label costs nothing per frame.
//
// Sizes are in the rect's units. On a screen canvas the glyphs are drawn at
// the canvas's pixel scale; in the world at a size readable from up close.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

struct CachedText;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
  ENGINE_OBJECT(Text)

 public:
  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  /// The label's text (the localisation module sets it here when the locale changes).
  void SetText(std::string_view text);
  int fontSize() const { return fontSize_; }
  /// Clamped to 1..1000.
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor);
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool value);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool value);
  int resizeTextMinSize() const { return bestFitMin_; }
  int resizeTextMaxSize() const { return bestFitMax_; }
  void SetResizeTextRange(int minSize, int maxSize);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  /// The size the text is drawn at (fontSize, or what best fit chose).
  int appliedFontSize();
  /// Lines drawn at the last layout.
  int lineCount();
  /// The size the text takes in rect units at its current settings (unwrapped width when it overflows).
  Vector2 preferredSize();
  /// The drawn text (laid out now when something changed); null before any layout.
  const CachedText* cached();

  void Populate(UiMesh& mesh, const Color& color) override;

  static void Reflect(TypeBuilder<Text>& t);

 private:
  /// The layout inputs at this moment (rect, scale and the label's own settings).
  TextSettings CurrentSettings() const;
  float RasterScale() const;
  int BestFitSize(const TextSettings& base);
  /// Lays out again when an input changed; returns the drawn text.
  const CachedText* Refresh();

  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool supportRichText_ = true;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 40;
  float lineSpacing_ = 1.0f;

  // Layout state (not fields): what the drawn text was made from.
  bool dirty_ = true;
  TextSettings laidOut_{};
  int appliedSize_ = 0;
  std::shared_ptr<const CachedText> drawn_;
  std::vector<RichTextRun> runs_;
};

}  // namespace engine::ui

namespace engine {
template <class E>
struct EnumNames;
inline constexpr const char* kUiTextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
template <>
struct EnumNames<ui::TextAnchor> {
  static constexpr const char* const* names = kUiTextAnchorNames;
  static constexpr int count = 9;
};
inline constexpr const char* kUiFontStyleNames[] = {"Normal", "Bold", "Italic", "BoldItalic"};
template <>
struct EnumNames<ui::FontStyle> {
  static constexpr const char* const* names = kUiFontStyleNames;
  static constexpr int count = 4;
};
inline constexpr const char* kUiHorizontalWrapModeNames[] = {"Wrap", "Overflow"};
template <>
struct EnumNames<ui::HorizontalWrapMode> {
  static constexpr const char* const* names = kUiHorizontalWrapModeNames;
  static constexpr int count = 2;
};
inline constexpr const char* kUiVerticalWrapModeNames[] = {"Truncate", "Overflow"};
template <>
struct EnumNames<ui::VerticalWrapMode> {
  static constexpr const char* const* names = kUiVerticalWrapModeNames;
  static constexpr int count = 2;
};
}  // namespace engine
