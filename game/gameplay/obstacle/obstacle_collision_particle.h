// ObstacleCollisionParticle: the hit particle of an obstacle template. It
// remembers the particle object's local Euler angles at creation and, on a
// hit, turns the particle toward the hit (unless told not to) and plays it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"

namespace engine {
class ParticleSystem;
}

class ObstacleCollisionParticle : public engine::Component {
  ENGINE_OBJECT(ObstacleCollisionParticle)

 public:
  static void Reflect(engine::TypeBuilder<ObstacleCollisionParticle>& t);

  // --- Editor fields ---------------------------------------------------------------
  engine::Ref<engine::ParticleSystem> particle;
  /// Turn the particle toward the hit before playing it.
  bool changeRotation = true;

  /// The particle object's local Euler angles at creation.
  engine::Vector3 initialRotation;

  /// With changeRotation, the particle object's world Euler angles become
  /// `rotation` + initialRotation; then the particle plays.
  void Collide(engine::Vector3 rotation);

  /// Captures initialRotation.
  void Awake() override;
};
