// CollisionMatrix: the layer-pair bits.
#include "engine/physics/collision_matrix.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

// Stores one 32-bit row per layer, where a set bit b in rows_[a] means the pair interacts. Ignore
// updates both rows, which lets Interacts read just one of them. Ignore and IsIgnored check the
// layer range first; Interacts does not.
void CollisionMatrix::Reset() {
  for (uint32_t& r : rows_) r = ~0u;
}

bool CollisionMatrix::Valid(int a, int b, const char* what) {
  if (a >= 0 && a < kLayers && b >= 0 && b < kLayers) return true;
  Log::Error(std::string(what) + ": layers must be in 0..31; got " + std::to_string(a) + " and " + std::to_string(b));
  return false;
}

void CollisionMatrix::Ignore(int a, int b, bool ignore) {
  if (!Valid(a, b, "IgnoreLayerCollision")) return;
  const uint32_t bitA = 1u << static_cast<unsigned>(a);
  const uint32_t bitB = 1u << static_cast<unsigned>(b);
  if (ignore) {
    // Ignoring 8 and 9 clears bit 9 of row 8 and bit 8 of row 9.
    rows_[a] &= ~bitB;
    rows_[b] &= ~bitA;
  } else {
    rows_[a] |= bitB;
    rows_[b] |= bitA;
  }
}

bool CollisionMatrix::IsIgnored(int a, int b) const {
  if (!Valid(a, b, "GetIgnoreLayerCollision")) return false;
  return !Interacts(a, b);
}

}  // namespace engine
