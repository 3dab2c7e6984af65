// LevelRandom: the generator's random numbers. Its own small generator
// (splitmix64) and its own range reduction, so that a seed gives the same
// levels with every compiler and standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace levels {

class LevelRandom {
 public:
  explicit LevelRandom(uint64_t seed) : state_(seed) {}

  /// The seed of stream `stream` under `seed` (one stream per level).
  static uint64_t Mix(uint64_t seed, uint64_t stream);

  uint64_t Next();
  /// Uniform in 0 … n − 1; 0 when n < 1.
  int Below(int n);
  /// Uniform in lo … hi, both included.
  int Between(int lo, int hi) { return hi <= lo ? lo : lo + Below(hi - lo + 1); }
  /// True with a chance of `percent` in a hundred.
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(Below(static_cast<int>(i)))]);
  }

 private:
  uint64_t state_;
};

}  // namespace levels
