// MovableController: placement, colour, swipe, fixed-step movement, contacts
// with snap, jolt and tilt, and the exit path from the road trigger to the
// report.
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
#include "game/core/animation/tween_extensions.h"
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
#include "game/gameplay/ui/ui_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"

using namespace engine;

namespace {

constexpr int kCarLayer = ObstacleController::kCarsLayer;
constexpr int kObstacleLayer = ObstacleController::kObstaclesLayer;
constexpr int kExplosiveObstacleLayer = ObstacleController::kExplosiveObstaclesLayer;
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

// The exit path.
constexpr float kWaitPoll = 0.5f;
constexpr float kWaitJoltDistance = 0.3f;
constexpr float kWaitJoltHalfTime = 0.15f;
/// How far past the edge line a reversing car backs before its turn.
constexpr float kBackingOvershoot = 1.5f;
constexpr float kTurnRadius = 2.5f;
/// A quarter of the circumference of radius 2.5.
constexpr float kQuarterTurnLength = 3.926991f;
/// Braking and speeding up of the reversing turn (units per second squared).
constexpr float kReverseRate = 400.0f;
constexpr float kArrived = 0.001f;
/// The least speed a turn starts with (see TurnSpeed).
constexpr float kMinTurnSpeed = 0.1f;

/// Waits for a stage routine to end. One that already ended when it was
/// started still costs a frame, so that the next stage (and the report that
/// may end the level) never runs inside the call that began this one: a
/// physics callback or a bonus's tween callback.
struct AfterRoutine : RoutineAwaiter {
  explicit AfterRoutine(RoutineHandle h) : handle(h) {}
  RoutineHandle handle;
  void await_suspend(Routine::Handle h) const noexcept {
    if (handle.await_ready()) WaitForNextFrame().await_suspend(h);
    else RoutineHandle(handle).await_suspend(h);
  }
};

/// The point at angle `theta` (radians) on the circle of radius `r` about
/// `centre`, measured as the turns measure it: (-cos, sin) from the centre.
Vector3 OnTurn(const Vector3& centre, float r, float theta, float y) {
  return {centre.x - r * std::cos(theta), y, centre.z + r * std::sin(theta)};
}

/// The unit vector to the right of a car with yaw `radians`.
Vector3 RightOf(float radians) { return {std::cos(radians), 0.0f, -std::sin(radians)}; }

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
  if (GameObject* part = collidablePart.Get()) {
    partRestEuler = part->transform().localEulerAngles();
    partRestPosition = part->transform().localPosition();
  }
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
  StopExit();
  if (GameObject* part = collidablePart.Get()) part->transform().SetLocalEulerAngles(partRestEuler);
  if (ParticleSystem* exhaust = exhaustParticle.Get()) exhaust->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  propertyBlock.SetColor(Ids().albedo, Color(0.0f, 0.0f, 0.0f, 0.0f));
  ApplyPropertyBlock();
  isTilting = false;
  isFinishing = false;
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
  offset = GridPlacement::Apply(transform(), record.position, record.angle, size, rows);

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

// --- Snapshot ----------------------------------------------------------------------------------------

MovableController::State MovableController::CreateState() const {
  State state;
  state.position = Position();
  state.euler = Euler();
  state.speed = speed;
  state.offset = offset;
  state.movementDirection = movementDirection;
  state.isMoving = isMoving;
  state.isFinishing = isFinishing;
  state.isMovingBackwards = isMovingBackwards;
  state.finishSnap = finishSnap;
  state.bodyColor = bodyColor;
  return state;
}

void MovableController::Init(const State& state, const MovableObjectData& record) {
  Init(record);
  SetBodyColor(state.bodyColor);
  speed = state.speed;
  offset = state.offset;
  movementDirection = state.movementDirection;
  isMoving = state.isMoving;
  isMovingBackwards = state.isMovingBackwards;
  finishSnap = state.finishSnap;
  if (!state.isFinishing) {
    SetPosition(state.position);
    SetEuler(state.euler);
    return;
  }
  SetPosition(finishSnap.position);
  SetEuler(finishSnap.euler);
  if (!gameObject()->activeInHierarchy()) {
    // Nothing could carry the exit on; a car marked as leaving would be stuck.
    Log::Warning("MovableController: a car out of play cannot resume its exit; it stays parked");
    return;
  }
  isFinishing = true;
  exitMachine = StartCoroutine(MoveToFinish(finishSnap));
}

// --- Exit path ---------------------------------------------------------------------------------------

void MovableController::OnTriggerEnter(Collider& other) {
  if (!isMoving || isFinishing || isCollisionMovement) return;
  isFinishing = true;
  road = other.gameObject();
  exitStart = StartCoroutine(MoveToFinish(LevelController::GetFinishPosition(road.Get())));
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
  // A car taken by a bonus has begun to leave like one at a road trigger, so
  // the last goal car is still noticed; one already on its way was counted
  // then, and gives up the rest of its exit so that only one exit reports it.
  if (isFinishing) StopExit();
  else BeginLeaving();
  finishSnap.finishPosition = finishPosition;
  isFinishing = true;
  finishSnap.Save(FinishSnap::FinishStage::FINISHING, Position(), Euler());
  exitMachine = StartCoroutine(MoveToFinish(finishSnap));
}

void MovableController::BeginLeaving() {
  LevelObjectsSpawner::RemoveCarCoin(this);
  const bool counts = isFinish || LevelObjectsSpawner::CarsFinish.empty();
  if (LevelObjectsSpawner::FinishCountRestart == 0 && !GameController::LoseStage && counts) {
    // Hidden as the last goal car sets off, not when it arrives: a replay now
    // would throw away a win that is already certain.
    UIController::SetReplayButtonVisibility(false);
    UITouchHandler::FinishLastCar = true;
  }
}

Routine MovableController::MoveToFinish(Vector3 finishPosition) {
  finishSnap.finishPosition = finishPosition;
  finishSnap.Save(FinishSnap::FinishStage::WAITING, Position(), Euler());
  BeginLeaving();
  exitMachine = StartCoroutine(MoveToFinish(finishSnap));
  co_await AfterRoutine(exitMachine);
}

Routine MovableController::MoveToFinish(FinishSnap snap) {
  using Stage = FinishSnap::FinishStage;
  const int first = static_cast<int>(snap.stage);
  const bool known = first >= static_cast<int>(Stage::WAITING) && first <= static_cast<int>(Stage::FINISHING);
  const auto from = [&](Stage stage) { return known && first <= static_cast<int>(stage); };

  // WARNING: keep each stage's start a statement of its own and await only
  // its handle. GCC 12 destroys a routine picked with ?: inside a co_await
  // expression twice, freeing the frame the scheduler still runs.
  if (from(Stage::WAITING)) {
    const RoutineHandle wait = StartStage(IsOtherFinishingMovableClose());
    co_await AfterRoutine(wait);
  }
  if (from(Stage::MOVING_IN_PARKING)) {
    if (ParticleSystem* exhaust = exhaustParticle.Get()) exhaust->Play();
    const Vector3 edge = EdgeTarget();
    finishSnap.Save(Stage::MOVING_IN_PARKING, Position(), Euler());
    const RoutineHandle drive = StartStage(MoveToTarget(edge, false));
    co_await AfterRoutine(drive);
  }
  if (from(Stage::ROTATING)) {
    finishSnap.Save(Stage::ROTATING, Position(), Euler());
    Routine turn = isMovingBackwards ? BeckwardsCircle() : MoveInCircle();
    const RoutineHandle turning = StartStage(std::move(turn));
    co_await AfterRoutine(turning);
  }
  if (from(Stage::FINISHING)) {
    finishSnap.Save(Stage::FINISHING, Position(), Euler());
    const RoutineHandle drive = StartStage(MoveToTarget(finishSnap.finishPosition, true));
    co_await AfterRoutine(drive);
  }
  Report();
}

RoutineHandle MovableController::StartStage(Routine routine) {
  exitStage = StartCoroutine(std::move(routine));
  return exitStage;
}

void MovableController::Report() {
  // Normally this disables the car (and with it every routine of its exit);
  // after a loss the car stays where it is.
  LevelController::MovableFinished(this);
  if (ParticleSystem* exhaust = exhaustParticle.Get()) exhaust->Stop();
  isFinishing = false;
}

void MovableController::StopExit() {
  for (RoutineHandle* handle : {&exitStage, &exitMachine, &exitStart}) {
    StopCoroutine(*handle);
    *handle = {};
  }
  if (waitJolt) {
    waitJolt->Kill();
    waitJolt.reset();
  }
  if (GameObject* part = collidablePart.Get()) part->transform().SetLocalPosition(partRestPosition);
  isWaiting = false;
}

Vector3 MovableController::EdgeTarget() const {
  const Level* level = LevelController::CurrentLevel();
  const float width = level ? static_cast<float>(level->Size().x) : 0.0f;
  const float height = level ? static_cast<float>(level->Size().y) : 0.0f;
  const float over = isMovingBackwards ? kBackingOvershoot : 0.0f;
  const Vector3 at = Position();
  if (movementDirection == Vector3::Forward()) return {at.x, 0.0f, height + over};
  if (movementDirection == Vector3::Back()) return {at.x, 0.0f, -over};
  if (movementDirection == Vector3::Right()) return {width + over, 0.0f, at.z};
  return {-over, 0.0f, at.z};
}

Routine MovableController::IsOtherFinishingMovableClose() {
  while (LevelController::IsOtherFinishingMovableClose(this)) {
    isWaiting = true;
    JoltWhileWaiting();
    GameAudioController::PlayHornShortAudio();
    co_await WaitForSeconds(kWaitPoll);
  }
  isWaiting = false;
}

void MovableController::JoltWhileWaiting() {
  GameObject* part = collidablePart.Get();
  if (!part) return;
  if (waitJolt) waitJolt->Kill();
  Transform& at = part->transform();
  waitJoltFrom = at.localPosition();
  // Along the car's own length: the part's local position is in the car's frame.
  const Vector3 nudge{0.0f, 0.0f, isMovingBackwards ? -kWaitJoltDistance : kWaitJoltDistance};
  waitJolt = TweenExtensions::DOLocalMove(&at, waitJoltFrom + nudge, kWaitJoltHalfTime)
                 ->SetEasing(Ease::Type::QuadOut)
                 ->OnComplete(Tween::TweenCallback::Bind<&MovableController::JoltBack>(this));
}

void MovableController::JoltBack() {
  GameObject* part = collidablePart.Get();
  if (!part) return;
  waitJolt = TweenExtensions::DOLocalMove(&part->transform(), waitJoltFrom, kWaitJoltHalfTime)
                 ->SetEasing(Ease::Type::SineInOut);
}

bool MovableController::IsBodyVisible() const {
  const Renderer* body = movableRenderer.Get();
  return body && body->isVisible();
}

Routine MovableController::MoveToTarget(Vector3 target, bool final) {
  if (final) GameAudioController::PlayFinishAudio();
  for (;;) {
    // Speed is read every step: the fixed step keeps raising it on the way out.
    const Vector3 at = Vector3::MoveTowards(Position(), target, speed * Time::deltaTime());
    SetPosition(at);
    if (final && !IsBodyVisible()) break;
    if (Vector3::Distance(at, target) <= kArrived) break;
    co_await WaitForNextFrame();
  }
}

float MovableController::TurnSpeed() const {
  // A car swiped while leaving starts again from 0, and a turn at speed 0
  // would never end (or divide by zero): it starts at what one fixed step adds.
  if (speed > 0.0f) return speed;
  return std::max(acceleration * Time::fixedDeltaTime(), kMinTurnSpeed);
}

Routine MovableController::MoveInCircle() {
  const Vector3 euler = Euler();
  const float a = euler.y;
  const float duration = kQuarterTurnLength / TurnSpeed();
  const float degreesPerSecond = 90.0f / duration;
  const Vector3 centre = Position() + RightOf(a * Mathf::Deg2Rad) * kTurnRadius;
  for (float elapsed = 0.0f;;) {
    elapsed += Time::deltaTime();
    const bool done = elapsed >= duration;
    const float theta = done ? a + 90.0f : a + elapsed * degreesPerSecond;
    SetPosition(OnTurn(centre, kTurnRadius, theta * Mathf::Deg2Rad, centre.y));
    SetEuler({euler.x, theta, euler.z});
    if (done) break;
    co_await WaitForNextFrame();
  }
}

Routine MovableController::BeckwardsCircle() {
  const Vector3 euler = Euler();
  const Vector3 start = Position();
  const float v = TurnSpeed();
  const float arcTime = v / kReverseRate;
  const float arcLength = 0.5f * kReverseRate * arcTime * arcTime;
  const float r = 4.0f * arcLength / Mathf::PI;  // its 45-degree arc is arcLength long
  const float a0 = euler.y * Mathf::Deg2Rad;
  const float theta1 = a0 - arcLength / r;
  const auto pose = [&](const Vector3& at, float theta) {
    SetPosition(at);
    SetEuler({euler.x, theta * Mathf::Rad2Deg, euler.z});
  };

  // Backing up while braking to a stop.
  const Vector3 centre1 = start + RightOf(a0) * r;
  for (float t = 0.0f;;) {
    t += Time::deltaTime();
    const bool done = t >= arcTime;
    const float theta = done ? theta1 : a0 - (v * t - 0.5f * kReverseRate * t * t) / r;
    pose(OnTurn(centre1, r, theta, start.y), theta);
    if (done) break;
    co_await WaitForNextFrame();
  }

  // Forward from the stop while speeding up, round a centre on the other side.
  co_await WaitForNextFrame();
  const Vector3 centre2 = Position() - RightOf(theta1) * r;
  const float theta2 = theta1 - arcLength / r;
  for (float t = 0.0f;;) {
    t += Time::deltaTime();
    const bool done = t >= arcTime;
    const float theta = done ? theta2 : theta1 - 0.5f * kReverseRate * t * t / r;
    pose({centre2.x + r * std::cos(theta), start.y, centre2.z - r * std::sin(theta)}, theta);
    if (done) break;
    co_await WaitForNextFrame();
  }
}

ENGINE_REGISTER_TYPE(MovableController);
