// ObstacleController: placement, the hit tilt and the moving-barrier loop.
#include "game/gameplay/obstacle/obstacle_controller.h"

#include <cmath>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "game/core/animation/tween_extensions.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/game_configurations.h"
#include "game/gameplay/level/grid_placement.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/obstacle.h"
#include "game/gameplay/obstacle/obstacle_collision_animation.h"
#include "game/gameplay/obstacle/obstacle_collision_particle.h"

using namespace engine;

namespace {

/// Seconds between two looks at a closing barrier's box while a car stands in it.
constexpr float kBlockedRetestSeconds = 0.1f;

/// Turns (x, z) by `degrees` about the vertical axis: (x cos + z sin, -x sin + z cos).
Vector3 TurnFlat(float x, float z, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {x * c + z * s, 0.0f, -x * s + z * c};
}

}  // namespace

void ObstacleController::MovementData::Reflect(TypeBuilder<MovementData>& t) {
  t.Field("easeFunction", &MovementData::easeFunction)
      .Field("duration", &MovementData::duration)
      .Field("position", &MovementData::position)
      .Field("isInteractable", &MovementData::isInteractable);
}

void ObstacleController::Reflect(TypeBuilder<ObstacleController>& t) {
  t.Field("collidablePart", &ObstacleController::collidablePart)
      .Field("collisionAnimation", &ObstacleController::collisionAnimation)
      .Field("collisionParticle", &ObstacleController::collisionParticle)
      .Field("isMoving", &ObstacleController::isMoving)
      .Field("movablePart", &ObstacleController::movablePart)
      .Field("blockingCollider", &ObstacleController::blockingCollider)
      .Field("movementData", &ObstacleController::movementData);
}

// --- Transform shortcuts ------------------------------------------------------------------

bool ObstacleController::IsExplosive() const { return gameObject()->layer() == kExplosiveObstaclesLayer; }
Quaternion ObstacleController::Rotation() const { return transform().rotation(); }
Vector3 ObstacleController::EulerAngles() const { return transform().eulerAngles(); }
void ObstacleController::SetEulerAngles(const Vector3& euler) { transform().SetEulerAngles(euler); }
Vector3 ObstacleController::Position() const { return transform().position(); }
void ObstacleController::SetPosition(const Vector3& position) { transform().SetPosition(position); }

// --- Lifecycle -------------------------------------------------------------------------------

void ObstacleController::Awake() {
  if (GameObject* part = collidablePart.Get()) restEuler = part->transform().localEulerAngles();
}

void ObstacleController::StopTilt() {
  if (!tiltRoutine.IsEmpty()) StopCoroutine(tiltRoutine);
  tiltRoutine = {};
  isTilting = false;
  // A tilt cut short (a level torn down mid-hit) would otherwise leave the part
  // skewed, and the next tilt would take the skew as its rest pose for good.
  if (GameObject* part = collidablePart.Get()) part->transform().SetLocalEulerAngles(restEuler);
}

void ObstacleController::ResetState() {
  StopAllCoroutines();
  StopTilt();
}

void ObstacleController::Init(const ObstacleData& obstacleData) {
  ResetState();
  data = obstacleData;
  const ::Obstacle* type = data.Obstacle();
  const Level* level = LevelController::CurrentLevel();
  if (!type || !level) {
    Log::Error("ObstacleController: \"" + gameObject()->name() + "\" was given " +
               (type ? "no level to stand on" : "a record without an obstacle type") + "; left where it is");
    return;
  }
  offset = GridPlacement::Apply(transform(), data.Position(), data.Angle(), type->Size(), level->Size().y);

  if (isMoving && !movementData.empty()) {
    if (!movablePart || !blockingCollider) {
      Log::Error("ObstacleController: moving barrier \"" + gameObject()->name() +
                 "\" has no moving part or no blocking collider; it stays still");
    } else {
      StartCoroutine(BarrierLoop());
    }
  }
  isTilting = false;
}

void ObstacleController::Disable() { ResetState(); }

// --- Hit -----------------------------------------------------------------------------------

void ObstacleController::Collide(Vector3 direction) {
  // Cars never hit a tilting obstacle; anything else that does restarts the
  // tilt from the rest pose rather than stacking a second one on top.
  if (isTilting) StopTilt();
  isTilting = true;

  const Vector3 euler = EulerAngles();
  const float yaw = euler.y;
  const float a = (yaw == 90.0f || yaw == 270.0f) ? 1.0f : -1.0f;
  const float b = (yaw == 180.0f || yaw == 0.0f) ? 1.0f : -1.0f;

  float hitAngle = 180.0f;
  if (direction.x == 1.0f) hitAngle = 90.0f;
  else if (direction.x == -1.0f) hitAngle = 270.0f;
  else if (direction.z == 1.0f) hitAngle = 0.0f;

  // A hit off the world axes has no matching animation (the hit angle would
  // read it as one along -z).
  const bool alongAnAxis = (std::fabs(direction.x) == 1.0f && direction.z == 0.0f) ||
                           (std::fabs(direction.z) == 1.0f && direction.x == 0.0f);
  ObstacleCollisionAnimation* animation = collisionAnimation.Get();
  if (animation && alongAnAxis)
    animation->Collide(Quaternion::Euler(Vector3(0.0f, hitAngle, 0.0f) - euler) * Vector3::Back());
  if (ObstacleCollisionParticle* particle = collisionParticle.Get()) particle->Collide(Vector3(0.0f, hitAngle, 0.0f));

  tiltRoutine = StartCoroutine(TiltRoutine(direction.z * a, direction.x * b));
  // Refused on an inactive object: there is nothing to tilt then.
  if (tiltRoutine.IsEmpty()) isTilting = false;
}

Routine ObstacleController::TiltRoutine(float xRotation, float zRotation) {
  if (!GameController::GameConfigurations())
    Log::Error("ObstacleController: no play configuration to take the tilt keyframes from");
  GameObject* part = collidablePart.Get();
  const Vector3 rest = part ? part->transform().localEulerAngles() : Vector3();
  const Vector3 direction = TurnFlat(xRotation, zRotation, EulerAngles().y + 180.0f);
  Vector3 current = rest;

  // The keyframe is read afresh each time: nothing of the asset is held across frames.
  for (size_t k = 0;; ++k) {
    const GameConfigurations* config = GameController::GameConfigurations();
    if (!config || k >= config->CollisionData().size()) break;
    const CollisionData key = config->CollisionData()[k];
    const Vector3 target = direction * key.Offset();
    const Vector3 start = current;
    const Ease::EaseFunction& ease = Ease::GetFunction(key.EaseFunction());
    float elapsed = 0.0f;
    do {
      elapsed += Time::deltaTime();
      const float progress = key.Duration() > 0.0f ? elapsed / key.Duration() : 1.0f;
      current = start + (target - start) * ease(progress);
      if (GameObject* p = collidablePart.Get()) p->transform().SetLocalEulerAngles(current);
      co_await WaitForNextFrame();
    } while (elapsed < key.Duration());
  }
  if (GameObject* p = collidablePart.Get()) p->transform().SetLocalEulerAngles(rest);
  isTilting = false;
  tiltRoutine = {};
}

// --- Moving barrier ------------------------------------------------------------------------

bool ObstacleController::IsCarInTheWay(const BoxCollider& collider) const {
  // NOTE: the centre is offset without turning it with the obstacle, so a
  // blocking collider must sit centred in x and z on a turned barrier.
  return Physics::CheckBox(Position() + collider.center, collider.size * 0.5f, Rotation(),
                           LayerMask::Of(kCarsLayer));
}

Routine ObstacleController::BarrierLoop() {
  do {
    // A pass without steps would never wait: stop rather than spin.
    if (movementData.empty()) co_return;
    for (size_t i = 0; i < movementData.size(); ++i) {
      const MovementData step = movementData[i];
      BoxCollider* collider = blockingCollider.Get();
      if (collider && !collider->enabled() && step.IsSnteractable()) {
        while (true) {
          collider = blockingCollider.Get();
          if (!collider || !IsCarInTheWay(*collider)) break;
          co_await WaitForSeconds(kBlockedRetestSeconds);
        }
      }
      if (GameObject* part = movablePart.Get())
        TweenExtensions::DOLocalMove(&part->transform(), step.Position(), step.Duration())
            ->SetEasing(step.EaseFunction());
      if (BoxCollider* c = blockingCollider.Get()) c->SetEnabled(step.IsSnteractable());
      co_await WaitForSeconds(step.Duration());
      co_await WaitForNextFrame();
    }
  } while (enabled());
}

ENGINE_REGISTER_TYPE(ObstacleController);
