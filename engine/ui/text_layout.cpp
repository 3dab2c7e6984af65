// Line breaking, alignment and drawing of label text; see text_layout.h.
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Breaks styled runs into lines, aligns them and draws them into one image. Layouter cuts the run
// texts into tokens, places them as pieces on lines that grow to the right, then settles each
// line's vertical metrics; its Run must come before the lines are read. KeepLines gives the lines
// their tops and drops those past the height limit, and DrawLine draws the ones kept. Measure and
// Build go through the same layout steps, so both break lines alike.
enum class TokenKind { Word, Space, Newline };

// Offsets are bytes into the text of one run; a token never spans two runs.
struct Token {
  int run;
  size_t begin, end;
  TokenKind kind;
};

struct RunStyle {
  FontStyle style;
  int px;
  FontMetrics metrics;
};

// x counts from the line's left edge, before alignment.
struct Piece {
  int run;
  size_t begin, end;
  int x, w;
  bool space;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int ascent = 0, descent = 0, skip = 0;
};

// Flags only add to the base: Italic with a bold run gives BoldItalic, and a run cannot switch the
// base's bold off.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
  bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldItalic;
  bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldItalic;
  return b && i ? FontStyle::BoldItalic : b ? FontStyle::Bold : i ? FontStyle::Italic : FontStyle::Normal;
}

int PixelSize(int units, float scale) {
  return std::clamp(static_cast<int>(std::lround(units * scale)), FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize);
}

/// The whole layout: styles per run, tokens, and the lines they fill.
class Layouter {
 public:
  // Keeps a reference to the runs, so they must outlive the layouter.
  Layouter(const std::vector<RichTextRun>& runs, const TextSettings& s) : runs_(runs) {
    FontLibrary::GetMetrics(s.style, PixelSize(s.fontSize, s.rasterScale), baseMetrics_);
    for (const RichTextRun& r : runs) {
      // A positive size is absolute, a negative one a percentage of the base and 0 the base
      // itself: -150 on a base of 14 gives 14 * 150 / 100 = 21.
      int units = r.size > 0 ? r.size : r.size < 0 ? s.fontSize * (-r.size) / 100 : s.fontSize;
      RunStyle rs{Combine(s.style, r.bold, r.italic), PixelSize(units, s.rasterScale), {}};
      FontLibrary::GetMetrics(rs.style, rs.px, rs.metrics);
      styles_.push_back(rs);
    }
    // Rounded down so that a line never claims a partial pixel; 0 turns wrapping off.
    wrapPx_ = s.wrap && s.wrapWidth > 0.0f ? static_cast<int>(std::floor(s.wrapWidth * s.rasterScale)) : 0;
  }

  void Run() {
    Tokenise();
    // One line exists from the start, so Cur() is valid and empty text still has the height of one
    // line.
    lines_.emplace_back();
    bool wrapped = false;
    for (size_t i = 0; i < tokens_.size();) {
      const Token& t = tokens_[i];
      if (t.kind == TokenKind::Newline) {
        NewLine();
        wrapped = false;
        ++i;
      } else if (t.kind == TokenKind::Space) {
        // Spaces that would open a wrapped line are dropped; those at the start of the text or
        // after a newline stay as indentation.
        if (!(wrapped && Cur().pieces.empty())) Place(t, Measure(t));
        ++i;
      } else {
        // Neighbouring words with no space between them, such as one word with a bold half, are
        // measured together so that a change of run is not a place to break.
        size_t j = i;
        int groupWidth = 0;
        while (j < tokens_.size() && tokens_[j].kind == TokenKind::Word) groupWidth += Measure(tokens_[j++]);
        // The width includes the spaces before the group: with a limit of 100 and 70 used, a group
        // of 30 stays and one of 40 wraps. A line holding only spaces does not wrap, which would
        // leave a blank line.
        if (wrapPx_ > 0 && HasInk(Cur()) && Cur().width + groupWidth > wrapPx_) {
          NewLine();
          wrapped = true;
        }
        for (size_t k = i; k < j; ++k) {
          // The call stands left of the || so that it runs even when wrapped is already true.
          if (wrapPx_ > 0 && groupWidth > wrapPx_) wrapped = PlaceBreaking(tokens_[k]) || wrapped;
          else Place(tokens_[k], Measure(tokens_[k]));
        }
        i = j;
      }
    }
    for (Line& l : lines_) Finish(l);
  }

  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<RunStyle>& styles() const { return styles_; }
  const FontMetrics& baseMetrics() const { return baseMetrics_; }

 private:
  Line& Cur() { return lines_.back(); }
  static bool HasInk(const Line& l) {
    for (const Piece& p : l.pieces)
      if (!p.space) return true;
    return false;
  }

  void Tokenise() {
    for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
      const std::string& text = runs_[r].text;
      size_t i = 0;
      while (i < text.size()) {
        char c = text[i];
        // Comparing bytes is enough: in UTF-8 neither separator can occur inside a multi-byte
        // character.
        if (c == '\n') {
          tokens_.push_back({r, i, i + 1, TokenKind::Newline});
          ++i;
        } else if (c == ' ') {
          size_t j = i;
          while (j < text.size() && text[j] == ' ') ++j;
          tokens_.push_back({r, i, j, TokenKind::Space});
          i = j;
        } else {
          size_t j = i;
          while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
          tokens_.push_back({r, i, j, TokenKind::Word});
          i = j;
        }
      }
    }
  }

  int Width(int run, size_t begin, size_t end) const {
    const RunStyle& rs = styles_[run];
    return FontLibrary::MeasureWidth(rs.style, rs.px, std::string_view(runs_[run].text).substr(begin, end - begin));
  }
  int Measure(const Token& t) const { return Width(t.run, t.begin, t.end); }

  void Place(const Token& t, int w) { PlaceRange(t.run, t.begin, t.end, w, t.kind == TokenKind::Space); }
  void PlaceRange(int run, size_t begin, size_t end, int w, bool space) {
    Line& l = Cur();
    // The piece starts at the width so far, so l.width must grow after the push.
    l.pieces.push_back({run, begin, end, l.width, w, space});
    l.width += w;
  }

  void NewLine() {
    TrimTrailingSpaces(Cur());
    lines_.emplace_back();
  }
  // Takes the width back too, so that right and centre alignment go by the visible text.
  static void TrimTrailingSpaces(Line& l) {
    while (!l.pieces.empty() && l.pieces.back().space) {
      l.width -= l.pieces.back().w;
      l.pieces.pop_back();
    }
  }

  /// Places a word that does not fit on any line, breaking it between characters.
  /// Returns true when it started a new line.
  bool PlaceBreaking(const Token& t) {
    bool wrapped = false;
    size_t begin = t.begin;
    const std::string& text = runs_[t.run].text;
    while (begin < t.end) {
      // May be zero or negative after wide indentation; then the line is closed below.
      int room = wrapPx_ - Cur().width;
      size_t fit = begin;
      int fitWidth = 0;
      for (size_t i = begin; i < t.end;) {
        // Steps over continuation bytes (10xxxxxx), so a UTF-8 character such as C3 A9 is never
        // split.
        size_t next = i + 1;
        while (next < t.end && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        // Measures the whole stretch from begin again, not the added character alone, so the
        // stored width is that of the text as drawn.
        int w = Width(t.run, begin, next);
        if (w > room) break;
        fit = next;
        fitWidth = w;
        i = next;
      }
      if (fit == begin) {
        // Retries on an empty line. That pass either fits something or forces one character, so
        // the loop ends.
        if (!Cur().pieces.empty()) {
          NewLine();
          wrapped = true;
          continue;
        }
        // Not even one character fits: it gets a line of its own.
        fit = begin + 1;
        while (fit < t.end && (static_cast<unsigned char>(text[fit]) & 0xC0) == 0x80) ++fit;
        fitWidth = Width(t.run, begin, fit);
      }
      PlaceRange(t.run, begin, fit, fitWidth, false);
      begin = fit;
      // The last part leaves its line open, and following text continues behind it.
      if (begin < t.end) {
        NewLine();
        wrapped = true;
      }
    }
    return wrapped;
  }

  // Blank lines take the base font's metrics; others take the largest of their pieces, so mixed
  // sizes fit on one baseline.
  void Finish(Line& l) {
    TrimTrailingSpaces(l);
    if (l.pieces.empty()) {
      l.ascent = baseMetrics_.ascent;
      l.descent = baseMetrics_.descent;
      l.skip = baseMetrics_.lineSkip;
      return;
    }
    for (const Piece& p : l.pieces) {
      const FontMetrics& m = styles_[p.run].metrics;
      l.ascent = std::max(l.ascent, m.ascent);
      l.descent = std::max(l.descent, m.descent);
      l.skip = std::max(l.skip, m.lineSkip);
    }
  }

  const std::vector<RichTextRun>& runs_;
  std::vector<RunStyle> styles_;
  std::vector<Token> tokens_;
  std::vector<Line> lines_;
  FontMetrics baseMetrics_;
  int wrapPx_ = 0;
};

/// The lines kept under the height limit, in pixels.
struct KeptLines {
  std::vector<int> tops;  ///< one per kept line
  int count = 0;
  int height = 0;  ///< from the first top to the last kept line's bottom
  int width = 0;   ///< of the widest kept line
};

KeptLines KeepLines(const std::vector<Line>& lines, const TextSettings& s) {
  KeptLines k;
  // Rounding up plus one pixel gives slack: a height of 40 at scale 1 keeps a line whose bottom is
  // 41 and drops one at 42. 0 means no limit.
  int limit = s.maxHeight > 0.0f ? static_cast<int>(std::ceil(s.maxHeight * s.rasterScale)) + 1 : 0;
  int top = 0;
  for (const Line& l : lines) {
    int bottom = top + std::max(l.ascent + l.descent, 1);
    if (k.count > 0 && limit > 0 && bottom > limit) break;
    k.tops.push_back(top);
    k.height = bottom;
    k.width = std::max(k.width, l.width);
    ++k.count;
    // Tops advance by line skip while bottoms use ascent plus descent: two lines with ascent 11,
    // descent 3 and skip 16 get tops 0 and 16 and a height of 30, not 32.
    top += static_cast<int>(std::lround(l.skip * s.lineSpacing));
  }
  return k;
}

/// Draws one line into the block's image and adds its segments: one per run of
/// pieces that follow each other in one run's text (one draw, kerning kept).
void DrawLine(const Line& line, const std::vector<RunStyle>& styles, const std::vector<RichTextRun>& runs, int lineX,
              int top, int boxBottom, TextBlock& out) {
  const auto& pieces = line.pieces;
  for (size_t p = 0; p < pieces.size();) {
    // Pieces join only while their byte ranges touch; spaces between words join too, so a line in
    // one style is a single draw.
    size_t q = p + 1;
    while (q < pieces.size() && pieces[q].run == pieces[p].run && pieces[q].begin == pieces[q - 1].end) ++q;
    const Piece& first = pieces[p];
    const Piece& last = pieces[q - 1];
    const RunStyle& rs = styles[first.run];
    const RichTextRun& run = runs[first.run];
    std::string_view text = std::string_view(run.text).substr(first.begin, last.end - first.begin);
    int x = lineX + first.x;
    // Shifts smaller runs down to the shared baseline: a run ascent of 12 on a line with ascent 20
    // starts 8 pixels lower.
    FontLibrary::Draw(rs.style, rs.px, text, out.pixels.data(), out.width, out.height, x,
                      top + line.ascent - rs.metrics.ascent);
    // The first and last boxes of a line reach the image's edges, to keep overhangs.
    int x0 = p == 0 ? 0 : x;
    int x1 = q == pieces.size() ? out.width : lineX + last.x + last.w;
    TextSegment seg;
    seg.box = Rect(static_cast<float>(x0), static_cast<float>(top), static_cast<float>(x1 - x0),
                   static_cast<float>(std::max(boxBottom, top + 1) - top));
    seg.hasColor = run.hasColor;
    seg.color = run.color;
    out.uniformColor = out.uniformColor && !run.hasColor;
    out.segments.push_back(seg);
    p = q;
  }
}

float AlignX(TextAnchor a) {
  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, and 5 % 3 = 2 means
  // right.
  int col = static_cast<int>(a) % 3;
  return col == 0 ? 0.0f : col == 1 ? 0.5f : 1.0f;
}

}  // namespace

Vector2 TextLayout::Measure(const std::vector<RichTextRun>& runs, const TextSettings& settings) {
  Layouter layout(runs, settings);
  layout.Run();
  KeptLines kept = KeepLines(layout.lines(), settings);
  float scale = settings.rasterScale > 0.0f ? settings.rasterScale : 1.0f;
  // Converts back to rect units; 90 pixels at scale 1.5 are 60 units. The image's padding is not
  // counted.
  return {kept.width / scale, kept.height / scale};
}

void TextLayout::Build(const std::vector<RichTextRun>& runs, const TextSettings& settings, TextBlock& out) {
  out = TextBlock{};
  out.rasterScale = settings.rasterScale > 0.0f ? settings.rasterScale : 1.0f;
  out.alignX = AlignX(settings.alignment);
  Layouter layout(runs, settings);
  layout.Run();
  const KeptLines kept = KeepLines(layout.lines(), settings);
  out.lineCount = kept.count;
  const int blockWidth = kept.width, height = kept.height;
  bool italic = false;
  for (const RunStyle& rs : layout.styles()) italic = italic || rs.style == FontStyle::Italic || rs.style == FontStyle::BoldItalic;
  // With nothing visible, the block keeps its line count but has no pixels or segments.
  if (blockWidth == 0) return;
  // Room for anti-aliasing and the slant of oblique glyphs past their advance.
  out.pad = 2 + (italic ? PixelSize(settings.fontSize, settings.rasterScale) / 4 : 0);
  // Padding goes on both sides: italic at 14 pixels gives 2 + 14 / 4 = 5, so a width of 100
  // becomes 110.
  out.width = blockWidth + 2 * out.pad;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  // Transparent pixels are white as well, so filtering at glyph edges does not blend in black.
  for (size_t i = 0; i < out.pixels.size(); i += 4) out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;
  for (int li = 0; li < kept.count; ++li) {
    // Shares out the spare width: a 60 pixel line in a 100 pixel block moves 20 when centred.
    int lineX = out.pad + static_cast<int>(std::lround((blockWidth - layout.lines()[li].width) * out.alignX));
    int boxBottom = li + 1 < kept.count ? kept.tops[li + 1] : height;
    DrawLine(layout.lines()[li], layout.styles(), runs, lineX, kept.tops[li], boxBottom, out);
  }
}

}  // namespace engine::ui
