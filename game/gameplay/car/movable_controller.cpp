// MovableController: placement, colour, swipe, fixed-step movement, contacts
// with snap, jolt and tilt, and the entry points of the exit path.
#include "game/gameplay/car/movable_controller.h"

#include <algorithm>

#include "engine/core/asset_database.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/core/audio/game_audio_controller.h"
#include "game/core/tween/ease.h"
#include "game/core/tween/tween.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/level/game_configurations.h"
#include "game/gameplay/level/grid_placement.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/obstacle/obstacle_controller.h"
#include "game/gameplay/spawner/level_objects_spawner.h"
#include "game/gameplay/ui/ui_touch_handler.h"

using namespace engine;

namespace {

constexpr int kCarLayer = 8;
constexpr int kObstacleLayer = 9;
constexpr int kExplosiveObstacleLayer = 15;
constexpr const char* kWorldSpaceButtonTag = "WorldSpaceButton";
/// The blast left where an explosive obstacle stood.
constexpr const char* kExplosionTemplate = "templates/cars/explosion";
const Vector3 kFarAway{999.0f, 999.0f, 999.0f};

constexpr float kFlashHalfTime = 0.2f;
constexpr float kFlashPeak = 0.4f;
constexpr float kFadeTime = 1.0f;
constexpr float kJoltHalfTime = 0.075f;
constexpr float kJoltDistance = 0.3f;
/// Squared distance below which two directions count as the same.
constexpr float kSameDirection = 9.9999994e-11f;

struct ShaderIds {
  int swappableColor;
  int grayscaleIntensity;
  int albedo;
};

/// Resolved once for the whole process.
const ShaderIds& Ids() {
  static const ShaderIds ids{Shader::PropertyToID("_SwappableColor"), Shader::PropertyToID("_GrayscaleIntensity"),
                             Shader::PropertyToID("_Albedo")};
  return ids;
}

/// R(θ) of the tilt: turns (x, z) into (x cos θ + z sin θ, −x sin θ + z cos θ), keeps y.
Vector3 TurnFlat(const Vector3& v, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

void MovableController::Reflect(TypeBuilder<MovableController>& t) {
  t.Field("acceleration", &MovableController::acceleration)
      .Field("maxSpeed", &MovableController::maxSpeed)
      .Field("movableRenderer", &MovableController::movableRenderer)
      .Field("movableRenderer2", &MovableController::movableRenderer2)
      .Field("movableRenderer3", &MovableController::movableRenderer3)
      .Field("collidablePart", &MovableController::collidablePart)
      .Field("exhaustParticle", &MovableController::exhaustParticle)
      .Field("hitParticle", &MovableController::hitParticle);
}

void MovableController::FinishSnap::Save(FinishStage newStage, const Vector3& at, const Vector3& angles) {
  stage = newStage;
  position = at;
  euler = angles;
}

// --- Properties --------------------------------------------------------------------------

Vector3 MovableController::Position() const { return transform().position(); }
void MovableController::SetPosition(const Vector3& value) { transform().SetPosition(value); }
Vector3 MovableController::Euler() const { return transform().eulerAngles(); }
void MovableController::SetEuler(const Vector3& value) { transform().SetEulerAngles(value); }
Quaternion MovableController::Rotation() const { return transform().rotation(); }

Vector3 MovableController::ForwardPosition() const {
  return Position() + transform().forward() * (static_cast<float>(Length()) / 2.0f);
}

Vector3 MovableController::BackPosition() const {
  return Position() - transform().forward() * (static_cast<float>(Length()) / 2.0f);
}

int MovableController::Length() const { return data.movableObject ? data.movableObject->Size().y : 0; }

void MovableController::SetBodyColor(const Color& color) {
  bodyColor = color;
  propertyBlock.SetColor(Ids().swappableColor, color);
  ApplyPropertyBlock();
}

void MovableController::ApplyPropertyBlock() {
  for (const Ref<Renderer>* ref : {&movableRenderer, &movableRenderer2, &movableRenderer3})
    if (Renderer* r = ref->Get()) r->SetPropertyBlock(propertyBlock);
}

void MovableController::SetAlbedo(float value) {
  propertyBlock.SetColor(Ids().albedo, Color(value, value, value, value));
  ApplyPropertyBlock();
}

void MovableController::SetGrayscale(float value) {
  propertyBlock.SetFloat(Ids().grayscaleIntensity, value);
  ApplyPropertyBlock();
}

// --- Life cycle --------------------------------------------------------------------------

void MovableController::Awake() {
  isInteractable = true;
  // The template's pose of the tilting part is what a reused car goes back to.
  if (GameObject* part = collidablePart.Get()) partRestEuler = part->transform().localEulerAngles();
}

void MovableController::Start() {
  rb = GetComponent<Rigidbody>();
  isCollisionMovement = false;
  isTilting = false;
  isWaiting = false;
}

void MovableController::ClearEffectsAndExit() {
  if (pendingStop) {
    pendingStop->Kill();
    pendingStop.reset();
  }
  if (GameObject* part = collidablePart.Get()) part->transform().SetLocalEulerAngles(partRestEuler);
  if (ParticleSystem* exhaust = exhaustParticle.Get()) exhaust->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  propertyBlock.SetColor(Ids().albedo, Color(0.0f, 0.0f, 0.0f, 0.0f));
  ApplyPropertyBlock();
  isTilting = false;
  isFinishing = false;
  isWaiting = false;
  finishSnap = FinishSnap{};
}

void MovableController::Init(const MovableObjectData& record) {
  data = record;
  // A pooled car may have been taken out of play in the middle of a flash,
  // a fade, a jolt or a tilt; none of them may carry over into this level.
  StopAllCoroutines();
  ClearEffectsAndExit();

  const Level* level = LevelController::CurrentLevel();
  if (!level) Log::Error("MovableController: no level laid out; placing the car on a level of 0 rows");
  Vector2Int size{1, 2};
  if (record.movableObject) {
    size = record.movableObject->Size();
  } else {
    Log::Error("MovableController: the car record of \"" + gameObject()->name() + "\" names no car type; using 1 x 2");
  }

  const int rows = level ? level->Size().y : 0;
  const GridPlacement::Pose pose = GridPlacement::Compute(record.position, record.angle, size, rows);
  transform().SetEulerAngles(pose.euler);
  transform().SetPosition(pose.position);
  offset = pose.offset;

  isMoving = false;
  speed = 0.0f;
  UITouchHandler::CarMove = true;
  movementDirection = Vector3::Zero();
  bodyColor = record.color;
  propertyBlock.SetColor(Ids().swappableColor, bodyColor);
  isInteractable = true;
  propertyBlock.SetFloat(Ids().grayscaleIntensity, 0.0f);
  ApplyPropertyBlock();
  isCollisionMovement = false;
  isFinish = record.finish;
}

void MovableController::Disable() {
  gameObject()->SetActive(false);
  isMoving = false;
  isFinishing = false;
  isCollisionMovement = false;
  isTilting = false;
  UITouchHandler::CarMove = true;
  StopAllCoroutines();
  ClearEffectsAndExit();
}

// --- Swipe, greying, flash --------------------------------------------------------------------

void MovableController::TryMove(Vector2 delta) {
  // The axis follows the record's angle, not the current yaw (which the exit arcs change).
  const bool alongX = data.angle % 180 != 0;
  const Vector3 axis = alongX ? Vector3::Right() : Vector3::Forward();
  const float drag = alongX ? delta.x : delta.y;
  movementDirection = drag > 0.0f ? -axis : axis;
  speed = 0.0f;
  isMoving = true;
  isMovingBackwards = (movementDirection - transform().forward()).SqrMagnitude() >= kSameDirection;

  StartCoroutine(Flash());
  GameAudioController::VibrateShort();
  UITouchHandler::CarMove = false;
}

Routine MovableController::Flash() {
  propertyBlock.SetColor(Ids().swappableColor, bodyColor);
  ApplyPropertyBlock();
  const Ease::EaseFunction& up = Ease::GetFunction(Ease::Type::SineOut);
  const Ease::EaseFunction& down = Ease::GetFunction(Ease::Type::SineIn);
  for (float elapsed = 0.0f; elapsed < kFlashHalfTime;) {
    co_await WaitForNextFrame();
    elapsed += Time::deltaTime();
    SetAlbedo(Mathf::LerpUnclamped(0.0f, kFlashPeak, up(elapsed / kFlashHalfTime)));
  }
  for (float elapsed = 0.0f; elapsed < kFlashHalfTime;) {
    co_await WaitForNextFrame();
    elapsed += Time::deltaTime();
    SetAlbedo(Mathf::LerpUnclamped(kFlashPeak, 0.0f, down(elapsed / kFlashHalfTime)));
  }
  SetAlbedo(0.0f);
}

void MovableController::SetInteractable(bool interactable) {
  if (interactable == isInteractable) return;
  isInteractable = interactable;
  if (!gameObject()->activeInHierarchy()) {
    // No routine can run on a car out of play: show where the fade would end.
    SetGrayscale(interactable ? 0.0f : 1.0f);
    return;
  }
  StartCoroutine(GreyFade());
}

Routine MovableController::GreyFade() {
  // Unclamped, and the direction is read every frame: a fade that is turned
  // around half-way jumps to the other curve, as the design has it.
  float elapsed = 0.0f;
  do {
    co_await WaitForNextFrame();
    elapsed += Time::deltaTime();
    const float t = elapsed / kFadeTime;
    SetGrayscale(isInteractable ? 1.0f - t : t);
  } while (elapsed < kFadeTime);
}

// --- Fixed step ---------------------------------------------------------------------------------

void MovableController::FixedUpdate() {
  if (!isMoving) return;
  const float dt = Time::fixedDeltaTime();
  // Accelerate first, then move: the first step already covers a x dt².
  if (speed < maxSpeed) speed = std::min(speed + acceleration * dt, maxSpeed);
  if (isFinishing || isCollisionMovement) return;
  transform().SetPosition(transform().position() + movementDirection * (speed * dt));
}

// --- Contacts -------------------------------------------------------------------------------------

void MovableController::OnCollisionEnter(const Collision& collision) {
  if (isFinishing || !isMoving) return;
  GameObject* other = collision.gameObject;
  if (!other) return;
  const int layer = other->layer();

  if (layer == kExplosiveObstacleLayer) {
    if (ObstacleController* obstacle = other->GetComponent<ObstacleController>(); obstacle && !obstacle->IsTilting())
      obstacle->Collide(movementDirection);
    Explode(other);
  } else {
    TiltWhatWasHit(other, layer, collision);
  }

  // A second contact of the same step tilts what it touches but bounces only once.
  if (isCollisionMovement) return;
  PlayContactFeedback(layer);
  Bounce();
}

void MovableController::TiltWhatWasHit(GameObject* other, int layer, const Collision& collision) {
  if (layer == kObstacleLayer) {
    if (ObstacleController* obstacle = other->GetComponent<ObstacleController>(); obstacle && !obstacle->IsTilting())
      obstacle->Collide(movementDirection);
    return;
  }
  if (collision.collider && collision.collider->gameObject()->CompareTag(kWorldSpaceButtonTag)) return;
  // A parked car tilts; a moving or leaving one does not.
  if (MovableController* car = other->GetComponent<MovableController>(); car && !car->IsTilting() && !car->isMoving)
    car->Collide(movementDirection);
}

void MovableController::Explode(GameObject* obstacle) {
  const Vector3 blast = obstacle->transform().position() + Vector3(0.0f, 2.0f, 0.0f);
  if (GameObject* effect = AssetDatabase::LoadTemplate(kExplosionTemplate))
    Object::Instantiate(effect, blast, Quaternion::Identity());
  transform().SetPosition(kFarAway);
  obstacle->transform().SetPosition(kFarAway);
  GameAudioController::PlayBoomAudio();
  LevelController::FailLevel();
}

void MovableController::PlayContactFeedback(int layer) {
  if (layer == kCarLayer) {
    if (ParticleSystem* burst = hitParticle.Get()) {
      Transform& at = burst->transform();
      Vector3 local = at.localPosition();
      local.z = isMovingBackwards ? -std::fabs(local.z) : std::fabs(local.z);
      at.SetLocalPosition(local);
      burst->Play();
    }
    GameAudioController::PlayHornShortAudio();
  } else if (layer == kObstacleLayer) {
    GameAudioController::PlayObstacleHitAudio();
  }
}

void MovableController::Bounce() {
  if (Rigidbody* body = rb.Get()) body->velocity = Vector3::Zero();
  // The stop waits for the next fixed step, so that every contact of this
  // step still sees a moving car (and tilts what it touches).
  pendingStop = Tween::NextFrame(Tween::TweenCallback(this,
                                                      [this] {
                                                        isMoving = false;
                                                        UITouchHandler::CarMove = true;
                                                      }),
                                 1, false, TweenType::Fixed);

  // Back onto the grid at once, before the next step moves anything: the
  // nearest cell corner a third of a cell behind, ties to even.
  const Vector3 corner = transform().position() - offset - movementDirection / 3.0f;
  const Vector3 snapped{Mathf::Round(corner.x) + offset.x, offset.y, Mathf::Round(corner.z) + offset.z};
  transform().SetPosition(snapped);

  isCollisionMovement = true;
  StartCoroutine(Jolt(snapped));
  GameAudioController::VibrateShort();
}

Routine MovableController::Jolt(Vector3 snapped) {
  const Vector3 mark = snapped + movementDirection * kJoltDistance;
  float elapsed = 0.0f;
  while (elapsed < kJoltHalfTime) {
    co_await WaitForNextFrame();
    elapsed += Time::deltaTime();
    transform().SetPosition(Vector3::LerpUnclamped(snapped, mark, elapsed / kJoltHalfTime));
  }
  const Vector3 reached = transform().position();
  elapsed = 0.0f;
  while (elapsed < kJoltHalfTime) {
    co_await WaitForNextFrame();
    elapsed += Time::deltaTime();
    transform().SetPosition(Vector3::LerpUnclamped(reached, snapped, elapsed / kJoltHalfTime));
  }
  transform().SetPosition(snapped);
  isCollisionMovement = false;
}

// --- Tilt ------------------------------------------------------------------------------------------

void MovableController::Collide(const Vector3& direction) {
  // A car out of play cannot run the tilt, and must not be left marked as tilting.
  if (!gameObject()->activeInHierarchy()) return;
  isTilting = true;
  StartCoroutine(Tilt(direction));
}

Routine MovableController::Tilt(Vector3 direction) {
  const float yaw = transform().eulerAngles().y;
  const float a = (yaw == 90.0f || yaw == 270.0f) ? 1.0f : -1.0f;
  const float b = (yaw == 180.0f || yaw == 0.0f) ? 1.0f : -1.0f;
  const Vector3 axis = TurnFlat(Vector3(direction.z * a, 0.0f, direction.x * b), yaw + 90.0f);

  const GameConfigurations* config = GameController::GameConfigurations();
  if (!config) Log::Error("MovableController: no play configuration; the hit tilt is skipped");

  GameObject* part = collidablePart.Get();
  const Vector3 rest = part ? part->transform().localEulerAngles() : partRestEuler;
  Vector3 start = rest;
  const int keyframes = config ? static_cast<int>(config->CollisionData().size()) : 0;
  for (int k = 0; k < keyframes; ++k) {
    const CollisionData key = config->CollisionData()[static_cast<size_t>(k)];
    const Vector3 target = axis * key.Offset() + Vector3(0.0f, 90.0f, 0.0f);
    const Ease::EaseFunction& ease = Ease::GetFunction(key.EaseFunction());
    // Chained from the value just set, never read back: a read-back of −6
    // gives 354 and would spin the part the long way round.
    Vector3 value = start;
    if (key.Duration() <= 0.0f) value = target;
    for (float elapsed = 0.0f; elapsed < key.Duration();) {
      co_await WaitForNextFrame();
      elapsed += Time::deltaTime();
      value = Vector3::LerpUnclamped(start, target, ease(elapsed / key.Duration()));
      if (GameObject* p = collidablePart.Get()) p->transform().SetLocalEulerAngles(value);
    }
    start = value;
  }
  if (GameObject* p = collidablePart.Get()) p->transform().SetLocalEulerAngles(rest);
  isTilting = false;
}

// --- Exit path entry points ------------------------------------------------------------------------

void MovableController::OnTriggerEnter(Collider& other) {
  if (!isMoving || isFinishing || isCollisionMovement) return;
  isFinishing = true;
  road = other.gameObject();
  StartCoroutine(MoveToFinish(LevelController::GetFinishPosition(road.Get())));
  GameAudioController::PlayDrivingAwayAudio();
}

void MovableController::FinishCar(const Vector3& finishPosition) {
  // A second request for a car that was already counted (or one of another
  // level) must not send it out again, nor leave a pooled car marked as leaving.
  const bool listed = std::find(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                                Ref<MovableController>(this)) != LevelObjectsSpawner::movables.end();
  if (!gameObject()->activeInHierarchy() || !listed) {
    Log::Warning("MovableController: FinishCar on a car that is not in play; ignored");
    return;
  }
  finishSnap.finishPosition = finishPosition;
  isFinishing = true;
  finishSnap.Save(FinishSnap::FinishStage::FINISHING, Position(), Euler());
  StartCoroutine(MoveToFinish(finishSnap));
}

Routine MovableController::MoveToFinish(Vector3 finishPosition) {
  finishSnap.finishPosition = finishPosition;
  finishSnap.Save(FinishSnap::FinishStage::WAITING, Position(), Euler());
  // TODO(exit path): count the car out of the goal cars that have not begun
  // to leave, and hide the replay button when the last one starts.
  co_await StartCoroutine(MoveToFinish(finishSnap));
}

Routine MovableController::MoveToFinish(FinishSnap snap) {
  // TODO(exit path): the stages from snap.stage (wait for the road, drive to
  // the edge, turn, drive to the finish point); until then the car is
  // reported one frame after its exit starts.
  (void)snap;
  co_await WaitForNextFrame();
  LevelController::MovableFinished(this);
  if (ParticleSystem* exhaust = exhaustParticle.Get()) exhaust->Stop();
  isFinishing = false;
}

ENGINE_REGISTER_TYPE(MovableController);
