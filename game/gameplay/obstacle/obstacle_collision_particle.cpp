// ObstacleCollisionParticle: turning and playing the hit particle.
#include "game/gameplay/obstacle/obstacle_collision_particle.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

using namespace engine;

void ObstacleCollisionParticle::Reflect(TypeBuilder<ObstacleCollisionParticle>& t) {
  t.Field("particle", &ObstacleCollisionParticle::particle)
      .Field("changeRotation", &ObstacleCollisionParticle::changeRotation);
}

void ObstacleCollisionParticle::Awake() {
  // Taken before any hit turns the particle; a later capture would include the last hit's angle.
  if (ParticleSystem* p = particle.Get()) initialRotation = p->transform().localEulerAngles();
}

void ObstacleCollisionParticle::Collide(Vector3 rotation) {
  ParticleSystem* p = particle.Get();
  if (!p) return;
  // The sum starts from the stored angles, not the current ones, so hits do not add up: (-90, 0,
  // 0) hit at (0, 90, 0) gives (-90, 90, 0) each time.
  if (changeRotation) p->transform().SetEulerAngles(rotation + initialRotation);
  p->Play();
}

ENGINE_REGISTER_TYPE(ObstacleCollisionParticle);
