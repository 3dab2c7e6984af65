// Rich-text tag reading; see rich_text.h.
#include "engine/ui/rich_text.h"

#include <cctype>
#include <cstdlib>

namespace engine::ui {
namespace {

// Turns tagged text into runs by walking it once while keeping the style in force. Parse finds
// each '<...>' pair, emits the plain text before it in the old style, then lets ApplyTag change
// the style. Every failure in reading a name, value or closing tag comes back as false, and Parse
// then emits the tag itself as text. Emit joins neighbouring pieces of equal style, so a rejected
// tag does not split a run.
enum class TagKind { Color, Size, Bold, Italic };

struct NamedColor {
  const char* name;
  Color color;
};

// The colour names the label tags accept (lower case).
constexpr NamedColor kNamedColors[] = {
    {"aqua", Color::FromRGBA8(0, 255, 255)},     {"black", Color::FromRGBA8(0, 0, 0)},
    {"blue", Color::FromRGBA8(0, 0, 255)},       {"brown", Color::FromRGBA8(165, 42, 42)},
    {"cyan", Color::FromRGBA8(0, 255, 255)},     {"darkblue", Color::FromRGBA8(0, 0, 160)},
    {"fuchsia", Color::FromRGBA8(255, 0, 255)},  {"green", Color::FromRGBA8(0, 128, 0)},
    {"grey", Color::FromRGBA8(128, 128, 128)},   {"gray", Color::FromRGBA8(128, 128, 128)},
    {"lightblue", Color::FromRGBA8(173, 216, 230)}, {"lime", Color::FromRGBA8(0, 255, 0)},
    {"magenta", Color::FromRGBA8(255, 0, 255)},  {"maroon", Color::FromRGBA8(128, 0, 0)},
    {"navy", Color::FromRGBA8(0, 0, 128)},       {"olive", Color::FromRGBA8(128, 128, 0)},
    {"orange", Color::FromRGBA8(255, 165, 0)},   {"purple", Color::FromRGBA8(128, 0, 128)},
    {"red", Color::FromRGBA8(255, 0, 0)},        {"silver", Color::FromRGBA8(192, 192, 192)},
    {"teal", Color::FromRGBA8(0, 128, 128)},     {"white", Color::FromRGBA8(255, 255, 255)},
    {"yellow", Color::FromRGBA8(255, 255, 0)},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for negative char values, which bytes outside ASCII can
  // be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Strips one pair of matching quotes. The length test keeps a single quote character from counting
// as both ends.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool ParseSize(std::string_view v, int& out) {
  if (v.empty()) return false;
  bool percent = v.back() == '%';
  if (percent) v.remove_suffix(1);
  // Nine digits at most, so the value cannot overflow a 32-bit int: the largest is 999999999.
  if (v.empty() || v.size() > 9) return false;
  int value = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // The sign carries the unit: "150%" becomes -150 and "24" becomes 24. Signs in the input are
  // refused by the digit test, so a negative value can come only from a percentage.
  out = percent ? -value : value;
  return true;
}

/// The style in force while the parser walks the text: one stack per tag kind.
struct StyleStack {
  std::vector<Color> colors;
  std::vector<int> sizes;
  // Bold and italic have no value to restore, so a depth count is enough. In "<b><b>x</b>y" the y
  // is still bold, as one level remains open.
  int bold = 0;
  int italic = 0;

  // Closes the innermost tag of this kind without looking at the other kinds, so overlapping tags
  // such as "<b><i>x</b>y</i>" work and leave y italic. False means nothing of the kind was open.
  bool Pop(TagKind kind) {
    switch (kind) {
      case TagKind::Color: if (colors.empty()) return false; colors.pop_back(); return true;
      case TagKind::Size: if (sizes.empty()) return false; sizes.pop_back(); return true;
      case TagKind::Bold: if (bold == 0) return false; --bold; return true;
      case TagKind::Italic: if (italic == 0) return false; --italic; return true;
    }
    return false;
  }
  /// The size a new <size> nests into (percentages resolve against it; 0 = the label's).
  int CurrentSize() const { return sizes.empty() ? 0 : sizes.back(); }
};

bool KindOf(std::string_view name, TagKind& kind) {
  if (EqualsNoCase(name, "color") || EqualsNoCase(name, "colour")) kind = TagKind::Color;
  else if (EqualsNoCase(name, "size")) kind = TagKind::Size;
  else if (EqualsNoCase(name, "b")) kind = TagKind::Bold;
  else if (EqualsNoCase(name, "i")) kind = TagKind::Italic;
  else return false;
  return true;
}

/// Applies the tag text between '<' and '>'; false when it is not a tag we read.
bool ApplyTag(std::string_view tag, StyleStack& style) {
  if (tag.empty()) return false;
  TagKind kind;
  // The name is checked first, so an unknown closing tag leaves the style untouched.
  if (tag.front() == '/') return KindOf(tag.substr(1), kind) && style.Pop(kind);
  size_t eq = tag.find('=');
  std::string_view name = tag.substr(0, eq);
  // A tag without '=' has an empty value. Colour and size refuse that, while bold and italic
  // require it.
  std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(tag.substr(eq + 1));
  if (!KindOf(name, kind)) return false;
  switch (kind) {
    case TagKind::Color: {
      Color c;
      if (!RichText::ParseColor(value, c)) return false;
      style.colors.push_back(c);
      return true;
    }
    case TagKind::Size: {
      int s = 0;
      if (!ParseSize(value, s)) return false;
      if (s < 0) {
        // Percentage: of the enclosing size when there is one; -p keeps "p % of the label's".
        int outer = style.CurrentSize();
        // Inside size 40, "50%" gives 40 * 50 / 100 = 20. With no enclosing absolute size, the
        // negative percentage is stored for the label to resolve.
        s = outer > 0 ? outer * (-s) / 100 : s;
      }
      style.sizes.push_back(s);
      return true;
    }
    case TagKind::Bold:
      if (!value.empty()) return false;
      ++style.bold;
      return true;
    case TagKind::Italic:
      if (!value.empty()) return false;
      ++style.italic;
      return true;
  }
  return false;
}

// Appends text to the last run when the style is the same, otherwise starts a new one. The first
// `used` entries of `out` are this parse's result; entries after that are left from earlier and
// are overwritten field by field, which lets their strings keep their storage.
void Emit(std::vector<RichTextRun>& out, size_t& used, const StyleStack& style, std::string_view text) {
  if (text.empty()) return;
  bool hasColor = !style.colors.empty();
  Color color = hasColor ? style.colors.back() : Color::White();
  int size = style.CurrentSize();
  bool bold = style.bold > 0, italic = style.italic > 0;
  if (used > 0) {
    RichTextRun& last = out[used - 1];
    if (last.hasColor == hasColor && (!hasColor || last.color == color) && last.size == size && last.bold == bold &&
        last.italic == italic) {
      last.text.append(text);
      return;
    }
  }
  if (used == out.size()) out.emplace_back();
  RichTextRun& r = out[used++];
  r.text.assign(text);
  r.hasColor = hasColor;
  r.color = color;
  r.size = size;
  r.bold = bold;
  r.italic = italic;
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
  if (value.empty()) return false;
  if (value.front() == '#') {
    std::string_view hex = value.substr(1);
    int digits[8];
    // Also bounds the loop below: no accepted length exceeds the eight entries of `digits`.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (size_t i = 0; i < hex.size(); ++i)
      if ((digits[i] = HexDigit(hex[i])) < 0) return false;
    // Alpha starts at 255, so the forms without an alpha part give an opaque colour.
    int channels[4] = {255, 255, 255, 255};
    if (hex.size() <= 4) {
      // Multiplying by 17 doubles the hex digit: 8 becomes 0x88 (136) and F becomes 0xFF (255).
      for (size_t i = 0; i < hex.size(); ++i) channels[i] = digits[i] * 17;
    } else {
      for (size_t i = 0; i < hex.size() / 2; ++i) channels[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    out = Color::FromRGBA8(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                           static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3]));
    return true;
  }
  for (const NamedColor& n : kNamedColors)
    if (EqualsNoCase(value, n.name)) {
      out = n.color;
      return true;
    }
  return false;
}

void RichText::Parse(std::string_view text, bool rich, std::vector<RichTextRun>& out) {
  // Reuses the run strings already in `out` so that re-parsing a label does not churn memory.
  StyleStack style;
  size_t used = 0;
  if (!rich) {
    Emit(out, used, style, text);
    out.resize(used);
    return;
  }
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    size_t nextOpen = text.find('<', i + 1);
    // Another '<' before the next '>' means this one opens no tag. In "a < b <i>c</i>" the first
    // '<' stays text and the scan still finds the <i>. plainStart is not moved, so the character
    // goes out with the text around it.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      ++i;  // a lone '<' is text
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    // Must come before ApplyTag, because the text ahead of the tag belongs to the style before it.
    Emit(out, used, style, text.substr(plainStart, i - plainStart));
    // ApplyTag changes the style only when it reads the tag; anything else stays
    // in the text, in the style around it.
    if (!ApplyTag(tag, style)) Emit(out, used, style, text.substr(i, close + 1 - i));
    plainStart = close + 1;
    i = close + 1;
  }
  Emit(out, used, style, text.substr(plainStart));
  // Drops runs left over from a longer earlier parse.
  out.resize(used);
}

// Goes through the same parser as display does, so a tag that was not accepted stays in the
// result.
std::string RichText::StripTags(std::string_view text) {
  std::vector<RichTextRun> runs;
  Parse(text, true, runs);
  std::string s;
  for (const auto& r : runs) s += r.text;
  return s;
}

}  // namespace engine::ui
