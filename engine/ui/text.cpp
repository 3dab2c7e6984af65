// Label layout state and quads; see text.h.
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_cache.h"

namespace engine::ui {
namespace {

// Turns a label's settings into a drawn texture and the quads that show it. Setters only store a
// value and mark the layout stale; the work waits for Refresh, which gathers the settings, rect
// and scale, searches for a best-fit size if asked, and gets the drawn text from TextCache.
// Populate and the queries for applied size and line count go through Refresh, so they can trigger
// a layout, while preferredSize measures separately and leaves the drawn text alone. The parsed
// runs are a scratch buffer that each measurement refills.
constexpr int kMaxFontSize = 1000;
// Free and world-space labels draw their glyphs at no fewer pixels than this.
constexpr float kWorldMinPixels = 32.0f;

/// Stores a new value; true (the layout is stale) when it changed.
template <class T>
bool Change(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>();
  t.Field("text", &Text::text_);
  t.Field("fontSize", &Text::fontSize_);
  t.Field("fontStyle", &Text::fontStyle_);
  t.Field("alignment", &Text::alignment_);
  t.Field("supportRichText", &Text::supportRichText_);
  t.Field("horizontalOverflow", &Text::horizontalOverflow_);
  t.Field("verticalOverflow", &Text::verticalOverflow_);
  t.Field("resizeTextForBestFit", &Text::bestFit_);
  t.Field("resizeTextMinSize", &Text::bestFitMin_);
  t.Field("resizeTextMaxSize", &Text::bestFitMax_);
  t.Field("lineSpacing", &Text::lineSpacing_);
}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
}

void Text::SetFontSize(int size) {
  size = std::clamp(size, 1, kMaxFontSize);
  if (Change(fontSize_, size)) dirty_ = true;
}

void Text::SetFontStyle(FontStyle style) {
  if (Change(fontStyle_, style)) dirty_ = true;
}

void Text::SetAlignment(TextAnchor anchor) {
  if (Change(alignment_, anchor)) dirty_ = true;
}

void Text::SetSupportRichText(bool value) {
  if (Change(supportRichText_, value)) dirty_ = true;
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (Change(horizontalOverflow_, mode)) dirty_ = true;
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  if (Change(verticalOverflow_, mode)) dirty_ = true;
}

void Text::SetResizeTextForBestFit(bool value) {
  if (Change(bestFit_, value)) dirty_ = true;
}

void Text::SetResizeTextRange(int minSize, int maxSize) {
  minSize = std::clamp(minSize, 1, kMaxFontSize);
  // The minimum wins over a smaller maximum: a range of 50 to 20 becomes 50 to 50.
  maxSize = std::clamp(maxSize, minSize, kMaxFontSize);
  bestFitMin_ = minSize;
  bestFitMax_ = maxSize;
  dirty_ = true;
}

void Text::SetLineSpacing(float spacing) {
  // NaN never equals itself, so without the finite test Change would report a change on every
  // call.
  if (std::isfinite(spacing) && Change(lineSpacing_, spacing)) dirty_ = true;
}

float Text::RasterScale() const {
  const Canvas* c = canvas();
  const Canvas* root = c ? c->rootCanvas() : nullptr;
  // A scale of 1.3 becomes 83 / 64 = 1.296875. The floor of 1 / 64 keeps a tiny scale from
  // rounding to zero, which Populate would then divide by.
  if (root && !root->isWorldSpace()) {
    // Quantised so that float noise in the window scale does not draw the text again.
    return std::max(1.0f / 64.0f, std::round(root->scaleFactor() * 64.0f) / 64.0f);
  }
  int size = std::max(fontSize_, 1);
  // A size of 14 gets a scale of about 2.29, which brings it to 32 pixels; sizes from 32 up are
  // drawn one to one.
  return size < kWorldMinPixels ? kWorldMinPixels / size : 1.0f;
}

TextSettings Text::CurrentSettings() const {
  TextSettings s;
  s.fontSize = std::clamp(fontSize_, 1, kMaxFontSize);
  s.style = fontStyle_;
  s.rasterScale = RasterScale();
  s.alignment = alignment_;
  Rect r = LocalRect();
  // A rect without width turns wrapping off, and wrapWidth is then held at 0 so that it cannot
  // make otherwise equal settings differ.
  s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && r.width > 0.0f;
  s.wrapWidth = s.wrap ? r.width : 0.0f;
  s.lineSpacing = lineSpacing_;
  s.maxHeight = verticalOverflow_ == VerticalWrapMode::Truncate ? std::max(r.height, 0.0f) : 0.0f;
  return s;
}

// Finds the largest size in the range that fits by binary search, which assumes that once a size
// is too big, larger ones are too.
int Text::BestFitSize(const TextSettings& base) {
  RichText::Parse(text_, supportRichText_, runs_);
  Rect r = LocalRect();
  TextSettings s = base;
  // The same value vertical Overflow passes, so the text is measured without the truncation limit.
  s.maxHeight = 0.0f;
  auto fits = [&](int size) {
    s.fontSize = size;
    Vector2 m = TextLayout::Measure(runs_, s);
    // Half a unit of slack absorbs rounding. Width is not tested when wrapping, since the lines
    // are already broken to the rect.
    return m.y <= r.height + 0.5f && (s.wrap || m.x <= r.width + 0.5f);
  };
  // Clamped again because Reflect exposes the raw fields, which can bypass SetResizeTextRange.
  int lo = std::clamp(bestFitMin_, 1, kMaxFontSize), hi = std::clamp(bestFitMax_, lo, kMaxFontSize);
  // When even the minimum is too big it is used anyway, and the text overruns the rect or is
  // truncated.
  if (!fits(lo)) return lo;
  while (lo < hi) {
    // Rounded up so that lo = mid always advances; with 10 and 11 left, rounding down would repeat
    // 10 forever. For 10..40 with 22 the largest fit, the probes are 25, 17, 21, 23 and 22.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

const CachedText* Text::Refresh() {
  TextSettings s = CurrentSettings();
  if (!dirty_ && drawn_ && s == laidOut_) return drawn_.get();
  // Saved before best fit replaces fontSize, because the next call compares it with fresh settings
  // that hold the label's own size. Saving the fitted size would repeat the search on every call.
  laidOut_ = s;
  dirty_ = false;
  if (bestFit_) s.fontSize = BestFitSize(s);
  appliedSize_ = s.fontSize;
  drawn_ = TextCache::Acquire(text_, supportRichText_, s);
  return drawn_.get();
}

int Text::appliedFontSize() {
  Refresh();
  return appliedSize_;
}

int Text::lineCount() {
  const CachedText* c = Refresh();
  return c ? c->block.lineCount : 0;
}

Vector2 Text::preferredSize() {
  RichText::Parse(text_, supportRichText_, runs_);
  TextSettings s = CurrentSettings();
  s.maxHeight = 0.0f;
  if (horizontalOverflow_ == HorizontalWrapMode::Overflow) s.wrap = false;
  return TextLayout::Measure(runs_, s);
}

const CachedText* Text::cached() { return Refresh(); }

void Text::Populate(UiMesh& mesh, const Color& color) {
  const CachedText* c = Refresh();
  if (!c || !c->texture) return;
  const TextBlock& b = c->block;
  // The block is measured in drawn pixels; this factor brings it back to rect units.
  float inv = 1.0f / b.rasterScale;
  float w = b.width * inv, h = b.height * inv, pad = b.pad * inv;
  Rect r = LocalRect();
  // The anchors run row by row from the upper left, so MiddleRight, number 5, gives column 2 and
  // row 1.
  int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
  // Left and right alignment push the padding outside the rect, so the glyphs rather than the
  // padding meet its edge.
  float x = col == 0 ? r.xMin() - pad : col == 1 ? r.center().x - w * 0.5f : r.xMax() - w + pad;
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + h * 0.5f : r.yMin() + h;
  const Texture* tex = c->texture.get();
  if (b.uniformColor) {
    mesh.AddRect(Rect(x, top - h, w, h), Rect(0, 0, 1, 1), color, tex);
    return;
  }
  // Cannot divide by zero: TextCache makes a texture only for a block with positive width and
  // height.
  float iw = 1.0f / b.width, ih = 1.0f / b.height;
  for (const TextSegment& seg : b.segments) {
    // Segment boxes count down from the block's top while rect and texture coordinates count up,
    // hence the flips. In a block 100 high, a box at y 20 with height 30 covers v from 0.5 to 0.8.
    Rect local(x + seg.box.x * inv, top - (seg.box.y + seg.box.height) * inv, seg.box.width * inv, seg.box.height * inv);
    Rect uv(seg.box.x * iw, 1.0f - (seg.box.y + seg.box.height) * ih, seg.box.width * iw, seg.box.height * ih);
    // A tagged colour keeps its own red, green and blue but takes on the label's alpha, so fading
    // the label fades it too.
    Color tint = seg.hasColor ? Color(seg.color.r, seg.color.g, seg.color.b, seg.color.a * color.a) : color;
    mesh.AddRect(local, uv, tint, tex);
  }
}

}  // namespace engine::ui
