// Random numbers on a 64-bit generator (splitmix seeding, xoshiro256**).
#include "engine/core/random.h"

namespace engine {
namespace {

// Runs xoshiro256** on four 64-bit words that SplitMix fills from a single seed. The integer and
// float calls share one generator, so the same seed repeats results only if the calls come in the
// same order. Until InitState is called, a fixed seed applies.
struct Generator {
  uint64_t s[4];

  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  void Seed(uint64_t seed) {
    for (auto& v : s) v = SplitMix(seed);
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Generator& Gen() {
  static Generator g = [] { Generator x{}; x.Seed(0x5EED1234ull); return x; }();
  return g;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  // Returns without drawing, so an empty range does not advance the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the full int range does not fit an int. Range(-2, 3) has span 5, and a
  // remainder of 4 gives 2.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Gen().Next() % span));
}

float Random::Value() {
  // 24 random bits mapped onto [0, 1], both ends reachable.
  return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
