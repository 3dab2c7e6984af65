// Fonts through SDL2_ttf; see font_library.h.
#include "engine/ui/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "engine/core/log.h"

namespace engine::ui {
namespace {

// Metrics, measuring and drawing get their face from Font, which starts SDL_ttf once, looks for an
// open face of the same style and clamped size, and otherwise opens one, closing the least
// recently used when the cache is full. The cache, the folder, the log-once flags and the scratch
// text all sit in the one Library behind Lib, with no locking. SetFontDirectory empties the cache,
// so later calls open faces from the new folder. ReportMissingGlyphs decodes the text itself, asks
// the regular face about each code point past Latin, and groups the missing ones by script id.
constexpr const char* kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                      "DejaVuSans-BoldOblique.ttf"};
constexpr size_t kMaxOpenFonts = 24;

struct OpenFont {
  FontStyle style;
  int size;
  // Owned by the cache. Font hands this pointer out, and it is good only until a later Font call
  // evicts it or SetFontDirectory closes it.
  TTF_Font* font;
  uint64_t lastUse;
};

struct Library {
  std::filesystem::path folder = "/usr/share/fonts/truetype/dejavu";
  std::vector<OpenFont> fonts;
  uint64_t useClock = 0;
  bool initTried = false;
  bool initOk = false;
  bool reportedUnavailable = false;
  // Indexed by FontStyle. A set flag skips the failed file on later opens, until SetFontDirectory
  // clears it; the Normal slot is never set.
  std::array<bool, 4> styleFileMissing{};
  std::string scratch;  // NUL-terminated copy of the text handed to SDL_ttf
  std::vector<int> reportedScripts;
};

Library& Lib() {
  static Library* lib = new Library();  // process lifetime: fonts outlive every engine
  return *lib;
}

bool EnsureInit() {
  Library& l = Lib();
  if (!l.initTried) {
    // Set before the attempt, so a failed start is logged once and not tried again.
    l.initTried = true;
    l.initOk = TTF_WasInit() || TTF_Init() == 0;
    if (!l.initOk) Log::Error(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
  }
  return l.initOk;
}

int ClampSize(int px) { return std::clamp(px, FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize); }

TTF_Font* OpenFile(FontStyle style, int size) {
  Library& l = Lib();
  int s = static_cast<int>(style);
  // The enum value is the index, so kFontFiles must keep the order of FontStyle: BoldItalic is 3
  // and takes the fourth name.
  std::filesystem::path file = l.folder / kFontFiles[s];
  TTF_Font* f = l.styleFileMissing[s] ? nullptr : TTF_OpenFont(file.c_str(), size);
  if (f || style == FontStyle::Normal) return f;
  // No file for the style: the regular face with SDL_ttf's synthetic style.
  if (!l.styleFileMissing[s]) {
    l.styleFileMissing[s] = true;
    Log::Warning("Text: no font file " + file.string() + "; using a synthetic style");
  }
  f = TTF_OpenFont((l.folder / kFontFiles[0]).c_str(), size);
  if (f) {
    int flags = style == FontStyle::Bold ? TTF_STYLE_BOLD
                : style == FontStyle::Italic ? TTF_STYLE_ITALIC
                                             : TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, flags);
  }
  return f;
}

TTF_Font* Font(FontStyle style, int pixelSize) {
  if (!EnsureInit()) return nullptr;
  Library& l = Lib();
  // Clamped before the lookup, so sizes 300 and 400 both become 256 and share one cache entry.
  int size = ClampSize(pixelSize);
  ++l.useClock;
  for (OpenFont& f : l.fonts)
    if (f.style == style && f.size == size) {
      f.lastUse = l.useClock;
      return f.font;
    }
  TTF_Font* font = OpenFile(style, size);
  if (!font) {
    if (!l.reportedUnavailable) {
      l.reportedUnavailable = true;
      Log::Error("Text: cannot open the font in " + l.folder.string() + " (" + TTF_GetError() +
                 "); labels draw nothing");
    }
    return nullptr;
  }
  // Runs after the new face has opened, so a failed open evicts nothing. The new entry is not in
  // the list yet and cannot be picked as the oldest.
  if (l.fonts.size() >= kMaxOpenFonts) {
    auto oldest = std::min_element(l.fonts.begin(), l.fonts.end(),
                                   [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
    TTF_CloseFont(oldest->font);
    l.fonts.erase(oldest);
  }
  l.fonts.push_back({style, size, font, l.useClock});
  return font;
}

// A string_view need not end in NUL, but SDL_ttf expects a C string. The result lasts until the
// next call, which overwrites the same buffer.
const char* Terminated(std::string_view text) {
  std::string& s = Lib().scratch;
  s.assign(text);
  return s.c_str();
}

/// Decodes one UTF-8 code point at `i` (advancing it); malformed bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F, so cp
  // goes 0x2, 0x82, 0x20AC.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call reads it as the start of a new code
    // point. The size test comes first to stop at a cut-off sequence.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

struct Script {
  uint32_t first, last;
  int id;
  const char* name;
};

// Ranges with the same id count as one script and give one warning between them. They do not
// overlap, so their order does not matter.
constexpr Script kScripts[] = {
    {0x1100, 0x11FF, 1, "Korean (Hangul)"},  {0x3130, 0x318F, 1, "Korean (Hangul)"},
    {0xAC00, 0xD7AF, 1, "Korean (Hangul)"},  {0x3040, 0x30FF, 2, "Japanese (kana)"},
    {0x31F0, 0x31FF, 2, "Japanese (kana)"},  {0xFF66, 0xFF9F, 2, "Japanese (kana)"},
    {0x3400, 0x4DBF, 3, "Chinese characters (Han)"}, {0x4E00, 0x9FFF, 3, "Chinese characters (Han)"},
    {0xF900, 0xFAFF, 3, "Chinese characters (Han)"}, {0x20000, 0x3FFFF, 3, "Chinese characters (Han)"},
    {0x3000, 0x303F, 4, "CJK punctuation"},  {0xFF00, 0xFF65, 4, "CJK punctuation"},
};

const Script* ScriptOf(uint32_t cp) {
  for (const Script& s : kScripts)
    if (cp >= s.first && cp <= s.last) return &s;
  return nullptr;
}

}  // namespace

void FontLibrary::SetFontDirectory(std::filesystem::path folder) {
  Library& l = Lib();
  // The cache key holds no folder, so entries kept here would go on serving faces from the old
  // one.
  for (OpenFont& f : l.fonts) TTF_CloseFont(f.font);
  l.fonts.clear();
  l.folder = std::move(folder);
  l.reportedUnavailable = false;
  l.styleFileMissing = {};
}

const std::filesystem::path& FontLibrary::FontDirectory() { return Lib().folder; }

bool FontLibrary::IsAvailable() { return Font(FontStyle::Normal, 16) != nullptr; }

bool FontLibrary::GetMetrics(FontStyle style, int pixelSize, FontMetrics& out) {
  TTF_Font* f = Font(style, pixelSize);
  if (!f) return false;
  out.ascent = TTF_FontAscent(f);
  // SDL_ttf gives the descent as a negative offset from the baseline; FontMetrics wants it
  // positive.
  out.descent = -TTF_FontDescent(f);
  out.height = TTF_FontHeight(f);
  out.lineSkip = TTF_FontLineSkip(f);
  return true;
}

int FontLibrary::MeasureWidth(FontStyle style, int pixelSize, std::string_view text) {
  if (text.empty()) return 0;
  TTF_Font* f = Font(style, pixelSize);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, Terminated(text), &w, &h) != 0) return 0;
  return w;
}

void FontLibrary::Draw(FontStyle style, int pixelSize, std::string_view text, uint8_t* rgba, int width, int height,
                       int x, int y) {
  if (text.empty()) return;
  TTF_Font* f = Font(style, pixelSize);
  if (!f) return;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, Terminated(text), SDL_Color{255, 255, 255, 255});
  if (!s) return;
  // Blended output is 32-bit ARGB with straight alpha; only the coverage is kept.
  SDL_LockSurface(s);
  for (int row = 0; row < s->h; ++row) {
    int dy = y + row;
    if (dy < 0 || dy >= height) continue;
    // The pitch is in bytes and may include padding, so the row offset is added before the cast to
    // pixels.
    const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
    for (int col = 0; col < s->w; ++col) {
      int dx = x + col;
      if (dx < 0 || dx >= width) continue;
      uint32_t a = src[col] >> 24;
      if (a == 0) continue;
      uint8_t* d = rgba + (static_cast<size_t>(dy) * width + dx) * 4;
      d[0] = d[1] = d[2] = 255;
      // Coverage is laid over the alpha already there: 128 over 128 gives 128 + 128 * 127 / 255 =
      // 191. The sum cannot pass 255.
      d[3] = static_cast<uint8_t>(a + d[3] * (255 - a) / 255);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

void FontLibrary::ResetMissingGlyphReports() { Lib().reportedScripts.clear(); }

void FontLibrary::ReportMissingGlyphs(std::string_view text) {
  TTF_Font* f = nullptr;
  Library& l = Lib();
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodePoint(text, i);
    if (cp < 0x0250) continue;  // Latin is always there
    // Fetched at the first code point that needs it, so plain Latin text opens no font. Without a
    // font nothing is recorded as reported.
    if (!f && !(f = Font(FontStyle::Normal, 16))) return;
    if (TTF_GlyphIsProvided32(f, cp)) continue;
    const Script* s = ScriptOf(cp);
    // Characters outside kScripts share id 0, so only the first of them is logged.
    int id = s ? s->id : 0;
    if (std::find(l.reportedScripts.begin(), l.reportedScripts.end(), id) != l.reportedScripts.end()) continue;
    l.reportedScripts.push_back(id);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    Log::Warning(std::string("Text: the font has no glyphs for ") + (s ? s->name : "some characters") + " (" + code +
                 "); they show as boxes");
  }
}

}  // namespace engine::ui
