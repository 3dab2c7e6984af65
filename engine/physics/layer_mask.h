// LayerMask: bit masks over the 32 physics layers, as ray casts and overlap
// queries take them (bit n set = layer n included).
#pragma once

#include <cstdint>

namespace engine {

struct LayerMask {
  static constexpr int kNothing = 0;
  static constexpr int kEverything = -1;

  /// The mask of one layer; 0 for a layer outside 0..31.
  static constexpr int Of(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
  }
  /// The mask of several layers: GetMask(8, 9, 15).
  template <class... Layers>
  static constexpr int GetMask(Layers... layers) {
    return (0 | ... | Of(layers));
  }
  /// True when `layer` is in `mask`.
  static constexpr bool Contains(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
  }
};

}  // namespace engine
