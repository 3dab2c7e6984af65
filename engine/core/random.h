// Uniform random numbers from one process-wide generator, seedable so that
// tests are repeatable. Integer ranges exclude the upper bound; float ranges
// include it.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  /// Integer in [minInclusive, maxExclusive); gives minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float Value();
};

}  // namespace engine
