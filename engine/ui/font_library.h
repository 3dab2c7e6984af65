// FontLibrary: the labels' typeface (DejaVu Sans, regular, bold, oblique and
// bold oblique) through SDL2_ttf: metrics, widths and white glyph coverage
// drawn into RGBA images. Fonts are process resources: opened on first use,
// kept per (style, pixel size) with the least recently used closed past a
// small limit, never freed while the process runs.
//
// The font covers Latin, Greek and Cyrillic among others; it has no Chinese,
// Japanese or Korean glyphs. A script the font lacks is logged once (one
// warning per script for the process) and its characters draw as boxes.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

struct FontMetrics {
  int ascent = 0;    ///< pixels above the baseline
  int descent = 0;   ///< pixels below it (positive)
  int height = 0;    ///< ascent + descent: the height of a drawn line image
  int lineSkip = 0;  ///< distance from one baseline to the next
};

class FontLibrary {
 public:
  /// The folder the font files are read from (default: Debian's fonts-dejavu-core folder).
  static void SetFontDirectory(std::filesystem::path folder);
  static const std::filesystem::path& FontDirectory();

  /// False (with one error line) when the regular font cannot be opened: labels then draw nothing.
  static bool IsAvailable();
  static bool GetMetrics(FontStyle style, int pixelSize, FontMetrics& out);
  /// Width in pixels of `text` (UTF-8) in one line.
  static int MeasureWidth(FontStyle style, int pixelSize, std::string_view text);
  /// Draws `text` in white into an RGBA8 image (`width` x `height`, rows top down) with its
  /// top-left at (x, y); the glyph coverage goes into alpha, blended over what is there.
  static void Draw(FontStyle style, int pixelSize, std::string_view text, uint8_t* rgba, int width, int height, int x,
                   int y);
  /// Logs once per script the characters of `text` the font has no glyph for.
  static void ReportMissingGlyphs(std::string_view text);
  /// Forgets which scripts were reported (tests).
  static void ResetMissingGlyphReports();
  /// Font sizes outside this range are clamped (tiny sizes draw nothing useful; huge ones waste memory).
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;
};

}  // namespace engine::ui
