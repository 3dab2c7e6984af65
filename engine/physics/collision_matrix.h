// CollisionMatrix: which pairs of the 32 layers interact. Symmetric; every
// pair interacts until told otherwise. Contacts and triggers between two
// colliders are reported only when their layers interact; ray casts and
// overlap queries use their own layer masks instead.
#pragma once

#include <cstdint>

namespace engine {

class CollisionMatrix {
 public:
  static constexpr int kLayers = 32;

  CollisionMatrix() { Reset(); }

  /// Every pair interacts again.
  void Reset();
  /// Makes layers a and b ignore each other (or interact again). Layers outside 0..31
  /// log an error and change nothing.
  void Ignore(int a, int b, bool ignore);
  /// True when a and b ignore each other (false for layers outside 0..31, with an error).
  bool IsIgnored(int a, int b) const;
  /// The fast test of the detection loop; both layers must be in 0..31.
  bool Interacts(int a, int b) const { return ((rows_[a] >> static_cast<unsigned>(b)) & 1u) != 0; }

 private:
  static bool Valid(int a, int b, const char* what);
  uint32_t rows_[kLayers];
};

}  // namespace engine
