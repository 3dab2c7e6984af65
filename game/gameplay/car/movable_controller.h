// MovableController: one car in the car park. It places itself on its grid
// cell from its level record, shows its body colour, greys while it may not
// be swiped and flashes when it is, drives along its own length after a
// swipe (accelerating in the fixed step; moved by setting its position, never
// by forces), and on a contact snaps back onto its cell and jolts while the
// car or obstacle it hit tilts. An explosive obstacle blows it up and loses
// the level. Entering a road trigger while moving starts its exit path.
//
// Every colour change goes through one property block shared by the car's
// renderers, so the shared materials are never copied or changed.
//
// The exit path is a chain of routines on the car's own object, so that
// deactivating the car ends it: wait while another car leaving by the same
// road is close, drive to the car park's edge, turn onto the road (a quarter
// turn forwards, two short arcs when reversing), drive to the road's finish
// point (or until the body is off screen) and report to the level
// controller. Once leaving, the fixed step no longer moves the car and it
// ignores contacts and further triggers. Each motion routine takes its first
// step in the frame it starts; the stage that waits for it goes on in the
// frame after it ends.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"
#include "engine/render/material_property_block.h"
#include "game/gameplay/level/movable_object_data.h"

class TweenCase;
namespace engine {
class ParticleSystem;
class Renderer;
class Rigidbody;
}  // namespace engine

class MovableController : public engine::Component {
  ENGINE_OBJECT(MovableController)

 public:
  static void Reflect(engine::TypeBuilder<MovableController>& t);

  /// Exit progress: the stage last begun and where the car stood when it began.
  struct FinishSnap {
    enum class FinishStage : int { WAITING = 0, MOVING_IN_PARKING = 1, ROTATING = 2, FINISHING = 3 };

    FinishStage stage = FinishStage::WAITING;
    engine::Vector3 position;
    engine::Vector3 euler;
    engine::Vector3 finishPosition;

    /// Records the start of `newStage` (the finish point stays).
    void Save(FinishStage newStage, const engine::Vector3& at, const engine::Vector3& angles);
  };

  /// A whole-car snapshot, enough to put a car back where it was, leaving or not.
  struct State {
    engine::Vector3 position;
    engine::Vector3 euler;
    float speed = 0.0f;
    engine::Vector3 offset;
    engine::Vector3 movementDirection;
    bool isMoving = false;
    bool isFinishing = false;
    bool isMovingBackwards = false;
    FinishSnap finishSnap;
    engine::Color bodyColor = engine::Color::White();
  };

  // --- Editor fields ----------------------------------------------------------------
  /// Speed gained per second while moving (units per second squared).
  float acceleration = 60.0f;
  /// Top speed (units per second).
  /// WARNING: the snap after a hit is only right while the depth of the hit
  /// when it is first seen stays below 2/3 of a cell minus the two collider
  /// insets. Two cars meeting head-on close at twice their speed, so keep
  /// 2 x maxSpeed x the fixed step under about 0.56 (13 at 50 steps a second).
  float maxSpeed = 13.0f;
  /// The body: receives the property block (and ends the exit when off screen).
  engine::Ref<engine::Renderer> movableRenderer;
  /// Further parts that receive the same block; either may be empty.
  engine::Ref<engine::Renderer> movableRenderer2;
  engine::Ref<engine::Renderer> movableRenderer3;
  /// The child tilted when the car is hit; its rest local angles are (0, 90, 0).
  engine::Ref<engine::GameObject> collidablePart;
  /// Exhaust, played on the exit path.
  engine::Ref<engine::ParticleSystem> exhaustParticle;
  /// Burst played at the front (or rear when reversing) when this car hits another.
  engine::Ref<engine::ParticleSystem> hitParticle;

  // --- Run-time state (written only by the car; read by the exit path, bonuses, tests) ---
  /// Current speed; 0 at placement and at each swipe.
  float speed = 0.0f;
  /// Half the rotated footprint: position minus offset is always a cell corner.
  engine::Vector3 offset;
  /// Unit world axis of the current move; zero after placement.
  engine::Vector3 movementDirection;
  engine::Color bodyColor = engine::Color::White();
  /// Set by a swipe; cleared at placement, one fixed step after a bounce, and by Disable.
  bool isMoving = false;
  /// The move runs against the car's facing.
  bool isMovingBackwards = false;
  /// The bounce jolt is running; the fixed step does not move the car meanwhile.
  bool isCollisionMovement = false;
  FinishSnap finishSnap;

  // --- Properties -----------------------------------------------------------------------
  /// The level record the car was placed from.
  const MovableObjectData& Data() const { return data; }
  /// Replaces the record without placing the car (level-flow tests).
  void SetData(const MovableObjectData& record) { data = record; }
  /// A goal car (copied from the record at placement).
  bool finish() const { return isFinish; }
  void SetFinish(bool value) { isFinish = value; }
  /// On its exit path.
  bool IsFinishing() const { return isFinishing; }
  void SetIsFinishing(bool value) { isFinishing = value; }
  /// Waiting at the car park's edge for another leaving car to pass.
  bool IsWaitingForOtherCarToPass() const { return isWaiting; }
  void SetIsWaitingForOtherCarToPass(bool value) { isWaiting = value; }
  /// Its hit tilt is running.
  bool IsTilting() const { return isTilting; }
  /// It may be swiped; true from creation and after Init.
  bool IsInteractable() const { return isInteractable; }
  /// The road trigger the car entered; null before that.
  engine::GameObject* Road() const { return road.Get(); }
  void SetRoad(engine::GameObject* value) { road = value; }
  /// The per-car shader overrides (colour, greying, flash).
  const engine::MaterialPropertyBlock& PropertyBlock() const { return propertyBlock; }

  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& value);
  engine::Vector3 Euler() const;
  void SetEuler(const engine::Vector3& value);
  engine::Quaternion Rotation() const;
  /// The front and rear ends: Position plus or minus forward x half the length.
  engine::Vector3 ForwardPosition() const;
  engine::Vector3 BackPosition() const;
  /// Length in cells along the driving axis (0 without a car type).
  int Length() const;
  engine::Color BodyColor() const { return bodyColor; }
  /// Stores the colour and shows it on every renderer of the car.
  void SetBodyColor(const engine::Color& color);

  // --- Operations ---------------------------------------------------------------------------
  /// Places the car on its cell by the grid rule and resets it: parked, in its
  /// colour, swipeable, untilted, not leaving, with no effect running.
  void Init(const MovableObjectData& record);
  /// Starts the car along its own axis. `delta` is the press position minus the
  /// current pointer position in screen pixels. The caller decides when to call it.
  void TryMove(engine::Vector2 delta);
  /// Makes the car swipeable or not, with a 1 s colour fade; the current value does nothing.
  void SetInteractable(bool interactable);
  /// Tilts the car as hit by something moving along `direction`.
  void Collide(const engine::Vector3& direction);
  /// Deactivates the car (back to its pool) and clears its movement, exit and effects.
  void Disable();
  /// The car as it stands now.
  State CreateState() const;
  /// Places the car from `record`, then puts it back as `state` has it; a car
  /// that was leaving restarts its exit at the saved stage, from where that
  /// stage began.
  void Init(const State& state, const MovableObjectData& record);

  // --- Exit path entry points ------------------------------------------------------------
  /// Leaves from the FINISHING stage: straight to `finishPosition`, then reported.
  /// Only for a car that is active and still listed in the spawner. A car not
  /// yet leaving counts as having begun to leave (as at a road trigger); one
  /// already leaving drops the rest of its exit for this one.
  void FinishCar(const engine::Vector3& finishPosition);
  /// The start of a normal exit, then the stages from WAITING.
  engine::Routine MoveToFinish(engine::Vector3 finishPosition);
  /// The stages from `snap.stage`, then the report; a stage outside
  /// WAITING..FINISHING goes straight to the report.
  engine::Routine MoveToFinish(FinishSnap snap);
  /// The WAITING stage: while another leaving car on the same road is close,
  /// jolt the body, hoot and test again every 0.5 s. The first test is at once.
  engine::Routine IsOtherFinishingMovableClose();
  /// Straight to `target` at the car's current speed. The final move also ends
  /// as soon as the body is no longer visible to any camera.
  engine::Routine MoveToTarget(engine::Vector3 target, bool final);
  /// Forward quarter turn to the right, radius 2.5, at the current speed.
  engine::Routine MoveInCircle();
  /// The reversing turn: backing up while braking at 400 u/s^2 on a 45-degree
  /// arc, then forward while speeding up on another; ends facing 90 degrees left
  /// of where it faced (its direction of travel turned right).
  engine::Routine BeckwardsCircle();

  // --- Engine callbacks ------------------------------------------------------------------------
  /// Creation: the car counts as swipeable; the tilting part's rest pose is kept.
  void Awake() override;
  /// Before the first frame: finds the body and clears the jolt, tilt and waiting flags.
  void Start() override;
  /// Acceleration and movement of a swiped car.
  void FixedUpdate() override;
  /// Contact handling: explosion, tilt of what was hit, snap and jolt.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Entering any trigger while moving, not leaving and not jolting starts the exit.
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ApplyPropertyBlock();
  void SetAlbedo(float value);
  void SetGrayscale(float value);
  /// Puts the tilting part back to its rest pose, drops the flash, the pending
  /// stop and the exit state: what a car taken out of play must not carry.
  void ClearEffectsAndExit();
  void TiltWhatWasHit(engine::GameObject* other, int layer, const engine::Collision& collision);
  void Explode(engine::GameObject* obstacle);
  void PlayContactFeedback(int layer);
  void Bounce();

  engine::Routine Flash();
  engine::Routine GreyFade();
  engine::Routine Jolt(engine::Vector3 snapped);
  engine::Routine Tilt(engine::Vector3 direction);

  /// Lowers the count of goal cars yet to leave; at the last one, hides the
  /// replay button and marks the last goal car as leaving (not once lost).
  void BeginLeaving();
  /// Where MOVING_IN_PARKING drives to: the car park's edge in the direction of travel.
  engine::Vector3 EdgeTarget() const;
  /// Starts `routine` as the running exit stage and hands back its handle.
  engine::RoutineHandle StartStage(engine::Routine routine);
  /// Ends every exit routine and the waiting jolt, leaving the car where it is.
  void StopExit();
  /// Nudges the tilting part 0.3 along the car's length (back when reversing).
  void JoltWhileWaiting();
  /// Returns the part to where the nudge began.
  void JoltBack();
  /// The body was seen by a camera in the last rendered frame.
  bool IsBodyVisible() const;
  /// The speed a turn is driven at; never 0.
  float TurnSpeed() const;
  /// The end of the exit: counted by the level controller, exhaust off.
  void Report();

  MovableObjectData data;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::GameObject> road;
  engine::MaterialPropertyBlock propertyBlock;
  /// The next-fixed-step stop after a bounce, while it is pending.
  std::shared_ptr<TweenCase> pendingStop;
  /// The waiting jolt of the tilting part while it runs.
  std::shared_ptr<TweenCase> waitJolt;
  /// The exit's routines: the start, the stage machine and the stage it waits for.
  engine::RoutineHandle exitStart;
  engine::RoutineHandle exitMachine;
  engine::RoutineHandle exitStage;
  engine::Vector3 partRestEuler{0.0f, 90.0f, 0.0f};
  engine::Vector3 partRestPosition;
  /// Where the waiting jolt returns the part to.
  engine::Vector3 waitJoltFrom;
  bool isFinish = false;
  bool isFinishing = false;
  bool isWaiting = false;
  bool isTilting = false;
  bool isInteractable = true;
};
