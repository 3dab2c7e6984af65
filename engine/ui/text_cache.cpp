// The shared cache of drawn label text; see text_cache.h.
#include "engine/ui/text_cache.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine::ui {
namespace {

// Maps a text, its rich-text flag and its layout settings to one shared drawn entry. Acquire
// returns a stored entry when the key matches; otherwise it parses, lays out, fills a texture and
// stores the result for the next caller. The map and its callers share ownership, and Trim reads
// the reference count to find entries held by the map alone. The parse buffer is reused from build
// to build.
struct Key {
  std::string text;
  bool rich;
  TextSettings settings;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    const TextSettings& s = k.settings;
    mix(static_cast<size_t>(k.rich));
    mix(static_cast<size_t>(s.fontSize));
    mix(static_cast<size_t>(s.style));
    mix(std::hash<float>()(s.rasterScale));
    mix(static_cast<size_t>(s.alignment));
    mix(static_cast<size_t>(s.wrap));
    mix(std::hash<float>()(s.wrapWidth));
    mix(std::hash<float>()(s.lineSpacing));
    mix(std::hash<float>()(s.maxHeight));
    return h;
  }
};

struct Cache {
  std::unordered_map<Key, std::shared_ptr<CachedText>, KeyHash> entries;
  std::vector<RichTextRun> runs;
  uint64_t builds = 0;
};

Cache& Get() {
  static Cache* cache = new Cache();  // process lifetime, like the fonts
  return *cache;
}

}  // namespace

std::shared_ptr<const CachedText> TextCache::Acquire(std::string_view text, bool rich, const TextSettings& settings) {
  Cache& c = Get();
  Key key{std::string(text), rich, settings};
  auto it = c.entries.find(key);
  if (it != c.entries.end()) return it->second;
  // Runs before the new entry exists. The limit is soft: if labels hold all 512 entries, nothing
  // is dropped and the map grows past it.
  if (c.entries.size() >= kCapacity) Trim();
  auto entry = std::make_shared<CachedText>();
  RichText::Parse(text, rich, c.runs);
  FontLibrary::ReportMissingGlyphs(text);
  TextLayout::Build(c.runs, settings, entry->block);
  TextBlock& b = entry->block;
  // A text that draws nothing is cached too, with a null texture, and Populate then adds no quads.
  if (b.width > 0 && b.height > 0) {
    entry->texture = std::make_unique<Texture>();
    entry->texture->SetPixels(b.width, b.height, b.pixels.data(), true);
  }
  b.pixels.clear();
  // Clearing alone would keep the buffer's capacity for as long as the entry lives.
  b.pixels.shrink_to_fit();
  ++c.builds;
  c.entries.emplace(std::move(key), entry);
  return entry;
}

size_t TextCache::size() { return Get().entries.size(); }

uint64_t TextCache::buildCount() { return Get().builds; }

void TextCache::Trim() {
  auto& entries = Get().entries;
  for (auto it = entries.begin(); it != entries.end();) {
    // A count of 1 is the map's own reference. Erasing returns the next iterator, so the loop
    // advances only when it keeps an entry.
    if (it->second.use_count() == 1) it = entries.erase(it);
    else ++it;
  }
}

}  // namespace engine::ui
