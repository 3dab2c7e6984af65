// LevelRandom: splitmix64 and unbiased ranges.
#include "tools/levels/level_random.h"

namespace levels {

// Advances a counter by a fixed odd step and scrambles it into each output; a stream's seed is the
// second output of a generator started from seed and stream combined.
uint64_t LevelRandom::Mix(uint64_t seed, uint64_t stream) {
  LevelRandom r(seed ^ (stream * 0x9e3779b97f4a7c15ull));
  r.Next();
  return r.Next();
}

uint64_t LevelRandom::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int LevelRandom::Below(int n) {
  if (n < 1) return 0;
  uint64_t range = static_cast<uint64_t>(n);
  // For n = 100 the remainder is 15, so limit is a multiple of 100 and each result has equally
  // many draws.
  uint64_t limit = UINT64_MAX - UINT64_MAX % range;  // drop the uneven tail
  uint64_t x = Next();
  while (x >= limit) x = Next();
  return static_cast<int>(x % range);
}

}  // namespace levels
