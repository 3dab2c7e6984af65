// TextCache: drawn label text shared by every label showing the same text in
// the same size, style and box, so that an unchanged label costs nothing per
// frame and equal labels ("+3", "x2") draw their glyphs once. Entries are held
// by the labels using them; past a limit, entries no label holds are dropped
// when a new one is made. Process-wide, main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

/// A laid-out, drawn text and its texture.
struct CachedText {
  TextBlock block;            ///< layout and segments (its pixels moved into the texture)
  std::unique_ptr<Texture> texture;  ///< null when the text draws nothing
};

class TextCache {
 public:
  /// The drawn text for these inputs, laid out and drawn on first use.
  static std::shared_ptr<const CachedText> Acquire(std::string_view text, bool rich, const TextSettings& settings);
  /// Entries currently kept.
  static size_t size();
  /// How many texts were laid out and drawn so far (tests check that steady frames add none).
  static uint64_t buildCount();
  /// Drops every entry no label holds.
  static void Trim();
  /// Entries kept before unused ones are dropped.
  static constexpr size_t kCapacity = 512;
};

}  // namespace engine::ui
