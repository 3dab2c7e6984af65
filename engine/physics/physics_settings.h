// PhysicsSettings: the project's physics configuration, a data asset.
// InstallPhysics reads "config/physics" (assets/config/physics.json) when it
// exists:
//   {"type": "PhysicsSettings",
//    "ignoredLayerPairs": [[8, 10], [8, 13]],
//    "penetrationEpsilon": 0.001}
// Bad entries log an error and are skipped (a bad epsilon falls back to the
// default); a missing file means every layer interacts with every other.
#pragma once

#include <vector>

#include "engine/core/asset.h"

namespace engine {

class PhysicsSettings : public Asset {
  ENGINE_OBJECT(PhysicsSettings)

 public:
  static constexpr float kDefaultPenetrationEpsilon = 0.001f;
  static void Reflect(TypeBuilder<PhysicsSettings>& t);

  /// Layer pairs that neither touch nor trigger each other, each [a, b] with layers in 0..31.
  std::vector<std::vector<int>> ignoredLayerPairs;
  /// Two boxes overlap only when they interpenetrate by more than this (world units):
  /// boxes that touch face to face, like grid neighbours, never do.
  float penetrationEpsilon = kDefaultPenetrationEpsilon;
};

}  // namespace engine
