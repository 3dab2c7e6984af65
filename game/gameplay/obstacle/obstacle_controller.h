// ObstacleController: one obstacle standing on cells of the car park
// (blocks, cones, barrels, barriers). The spawner takes a pooled copy of an
// obstacle template, activates it and calls Init with the level record; a
// moving car calls Collide when it runs into the obstacle, which then tilts
// by the play configuration's keyframes and fires its optional hit effects.
//
// A moving barrier runs a loop of steps on its own object: each step slides
// `movablePart` to a local position and switches `blockingCollider` on or
// off; a step that closes the barrier first waits while a car stands in its
// box. An obstacle on layer 15 is explosive: the car that touches it blows up
// (the car does that); the obstacle itself behaves like any other.
//
// Routines (the tilt and the barrier loop) run on the obstacle's own object,
// so deactivation ends them; Disable ends them too and puts the tilting part
// back to its rest pose, so a pooled obstacle always comes back upright.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"
#include "game/core/tween/ease.h"
#include "game/gameplay/level/obstacle_data.h"

namespace engine {
class BoxCollider;
}
class ObstacleCollisionAnimation;
class ObstacleCollisionParticle;

class ObstacleController : public engine::Component {
  ENGINE_OBJECT(ObstacleController)

 public:
  /// Physics layers of the scene contract.
  static constexpr int kCarsLayer = 8;
  static constexpr int kObstaclesLayer = 9;
  static constexpr int kExplosiveObstaclesLayer = 15;

  /// One step of a moving barrier's loop.
  struct MovementData {
    ENGINE_STRUCT(MovementData)
    static void Reflect(engine::TypeBuilder<MovementData>& t);

    Ease::Type EaseFunction() const { return easeFunction; }
    /// Seconds the move takes, and the time the loop waits on the step.
    float Duration() const { return duration; }
    /// Local position of the moving part at the end of the step.
    engine::Vector3 Position() const { return position; }
    /// Whether the blocking collider is on during and after the step.
    bool IsSnteractable() const { return isInteractable; }

    Ease::Type easeFunction = Ease::Type::Linear;
    float duration = 0.0f;
    engine::Vector3 position;
    bool isInteractable = false;
  };

  static void Reflect(engine::TypeBuilder<ObstacleController>& t);

  // --- Editor fields -------------------------------------------------------------
  /// The child that tilts when the obstacle is hit (its rest pose should be (0, 0, 0)).
  engine::Ref<engine::GameObject> collidablePart;
  engine::Ref<ObstacleCollisionAnimation> collisionAnimation;
  engine::Ref<ObstacleCollisionParticle> collisionParticle;
  /// A moving barrier.
  bool isMoving = false;
  /// The child the barrier loop moves.
  engine::Ref<engine::GameObject> movablePart;
  /// The collider the barrier loop switches; keep it on this object, centred in x and z.
  engine::Ref<engine::BoxCollider> blockingCollider;
  /// The barrier's steps, in order.
  std::vector<MovementData> movementData;

  // --- Run-time state ------------------------------------------------------------
  /// The hit tilt is running.
  bool IsTilting() const { return isTilting; }
  /// The level record the obstacle was placed from.
  const ObstacleData& Data() const { return data; }
  /// Half the rotated footprint, kept from placement (as for cars).
  engine::Vector3 offset;
  /// True on the explosive obstacles' layer.
  bool IsExplosive() const;

  engine::Quaternion Rotation() const;
  engine::Vector3 EulerAngles() const;
  void SetEulerAngles(const engine::Vector3& euler);
  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& position);

  // --- Operations ----------------------------------------------------------------
  /// Places the obstacle by the grid rule on the current level and starts its barrier loop.
  void Init(const ObstacleData& obstacleData);
  /// Tilt and hit effects for a car moving along `direction` (a unit world axis).
  void Collide(engine::Vector3 direction);
  /// Ends the tilt and the barrier loop and puts the tilting part upright; the
  /// spawner deactivates the object.
  void Disable();

  /// Captures the tilting part's rest pose.
  void Awake() override;

 private:
  engine::Routine TiltRoutine(float xRotation, float zRotation);
  engine::Routine BarrierLoop();
  /// A car overlaps the blocking collider's box (centre as stored, obstacle's rotation).
  bool IsCarInTheWay(const engine::BoxCollider& collider) const;
  /// Stops a running tilt and restores the rest pose.
  void StopTilt();
  /// Stops the tilt and the barrier loop and restores the rest pose.
  void ResetState();

  ObstacleData data;
  engine::Vector3 restEuler;
  engine::RoutineHandle tiltRoutine;
  bool isTilting = false;
};
