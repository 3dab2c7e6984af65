// CameraController: framing, the three views and the camera's animations.
#include "game/gameplay/camera/camera_controller.h"

#include <cmath>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/animation/tween_extensions.h"
#include "game/gameplay/camera/render_pipeline_settings.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/controllers/level_controller.h"
#include "game/gameplay/environment/environment_controller.h"
#include "game/gameplay/level/level.h"

using namespace engine;

namespace {

/// The horizontal field of view (radians) of a vertical one (degrees) at `aspect`.
float HorizontalFov(float verticalDegrees, float aspect) {
  // The tangent of half the vertical angle times the aspect is the half width seen at distance 1.
  // For example, 45 degrees at aspect 2 gives 2 x atan(0.828), about 1.38 radians or 79 degrees.
  return 2.0f * std::atan(std::tan(verticalDegrees * Mathf::Deg2Rad * 0.5f) * aspect);
}

/// The centre of a level's car park, which spans x 0..X and z 0..Y.
Vector3 LevelCentre(const Level& level) {
  // Converted to float before halving, so an odd size keeps its half: 5 gives 2.5.
  return {static_cast<float>(level.Size().x) / 2.0f, 0.0f, static_cast<float>(level.Size().y) / 2.0f};
}

float MenuWidth(const Level& level) { return static_cast<float>(level.Size().x) + CameraController::kMenuMargin; }

/// The diagonal, with the squares summed in integers, plus the margin.
float GameWidth(const Level& level) {
  const int x = level.Size().x;
  const int y = level.Size().y;
  // The diagonal is the park's longest extent, so it bounds the park's width at whatever yaw it is
  // seen. A 6 by 8 park gives 10 plus the margin.
  return std::sqrt(static_cast<float>(x * x + y * y)) + CameraController::kGameMargin;
}

Vector3 DirectionOf(const Vector3& euler) { return Quaternion::Euler(euler) * Vector3::Forward(); }

}  // namespace

void CameraController::Reflect(TypeBuilder<CameraController>& t) {
  t.Field("pipelineSettings", &CameraController::pipelineSettings);
}

// --- Statics over the camera -----------------------------------------------------------

Camera* CameraController::MainCamera() { return mainCamera.Get(); }

namespace {

// Shared guard of the static accessors: it logs which property was used without a controller and
// gives null, on which getters answer a neutral value and setters do nothing.
CameraController* Self(const char* property) {
  CameraController* self = CameraController::instance.Get();
  if (!self) Log::Warning(std::string("CameraController: ") + property + " read or set without a camera controller");
  return self;
}

}  // namespace

Vector3 CameraController::Position() {
  CameraController* self = Self("Position");
  return self ? self->transform().position() : Vector3{};
}

void CameraController::SetPosition(const Vector3& value) {
  if (CameraController* self = Self("Position")) self->transform().SetPosition(value);
}

Quaternion CameraController::Rotation() {
  CameraController* self = Self("Rotation");
  return self ? self->transform().rotation() : Quaternion::Identity();
}

void CameraController::SetRotation(const Quaternion& value) {
  if (CameraController* self = Self("Rotation")) self->transform().SetRotation(value);
}

Vector3 CameraController::Forward() {
  CameraController* self = Self("Forward");
  return self ? self->transform().forward() : Vector3::Forward();
}

Vector3 CameraController::Euler() {
  CameraController* self = Self("Euler");
  return self ? self->transform().eulerAngles() : Vector3{};
}

void CameraController::SetEuler(const Vector3& value) {
  if (CameraController* self = Self("Euler")) self->transform().SetEulerAngles(value);
}

RenderPipelineSettings* CameraController::PipelineSettings() {
  CameraController* self = Self("PipelineSettings");
  return self ? self->pipelineSettings : nullptr;
}

// --- Engine callbacks -----------------------------------------------------------------------

void CameraController::Awake() {
  instance = this;
  // Without a Camera the setup is left to Start or to the first operation that goes through Ready,
  // whichever comes first.
  if (GetComponent<Camera>()) SetUpView();
}

void CameraController::Start() {
  instance = this;
  SetUpView();
  // Only level id 0 opens with the zoom. The call is bound to this component, so it is skipped if
  // the component is destroyed before it is due.
  if (GameController::ActualLevelId() == 0 && gameObject()->activeInHierarchy())
    Tween::NextFrame(Tween::TweenCallback::Bind<&CameraController::StartOpeningZoom>(this));
}

void CameraController::SetUpView() {
  if (viewSetUp) return;
  // Set before the camera check, so a missing Camera is reported once. A second pass would also
  // read back the field of view written below instead of the scene's own.
  viewSetUp = true;
  Camera* cam = GetComponent<Camera>();
  if (!cam) {
    Log::Error("CameraController: \"" + gameObject()->name() +
               "\" has no Camera; framing as a 45-degree camera over the whole screen");
    mainCamera = nullptr;
    // Framing needs a horizontal angle even without a Camera, so it is taken from the screen's
    // shape; the casts avoid integer division.
    hfov = HorizontalFov(kFieldOfView, static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()));
    return;
  }
  camera = cam;
  mainCamera = cam;
  // The scene's field of view and the screen's shape at this moment decide
  // the framing for the rest of the run, even after the zoom changes the fov.
  hfov = HorizontalFov(cam->fieldOfView, cam->aspect());
  // Must follow the hfov line: framing keeps the scene's angle, while the picture starts at the
  // value FovAnimation zooms from.
  cam->fieldOfView = kFieldOfView;
}

void CameraController::StartOpeningZoom() {
  // Checked again because the object may have been deactivated since Start scheduled this call.
  if (!gameObject()->activeInHierarchy()) return;
  // The environment that is current now shows the start panel, unless it
  // has been replaced by the time the zoom ends.
  Ref<EnvironmentController> environment = LevelController::Environment();
  // The environment is the callback's owner as well as a captured Ref, so a destroyed one is
  // skipped. With no environment the owner is null, which counts as gone: the zoom still runs and
  // no panel is shown.
  StartCoroutine(FovAnimation(Tween::TweenCallback(environment.Get(), [environment] {
    if (EnvironmentController* e = environment.Get()) e->ShowStartPanel();
  })));
}

// --- Framing --------------------------------------------------------------------------------

CameraController* CameraController::Ready(const char* operation) {
  CameraController* self = instance.Get();
  if (!self) {
    Log::Warning(std::string("CameraController: ") + operation + " without a camera controller in the scene");
    return nullptr;
  }
  // Lets an operation called before Start find hfov already worked out; later calls return at
  // once.
  self->SetUpView();
  return self;
}

Vector3 CameraController::GetCameraPosition(Vector3 centerPoint, float width, Vector3 forward) {
  // The distance at which `width` just fills the horizontal view: width 10 at an hfov of 90
  // degrees gives 10 / (2 x 1) = 5.
  const float distance = width / (2.0f * std::tan(hfov / 2.0f));
  // Written as a negated comparison so that a NaN direction lands here too. It also keeps
  // forward.y away from zero for the division below.
  if (!(forward.y < -1e-4f)) {
    Log::Error("CameraController: a view direction that does not look down cannot frame the car park; "
               "placing the camera straight above it");
    return {centerPoint.x - kSideShift, centerPoint.y + distance, centerPoint.z};
  }
  // Backs away from the centre against the view direction. With forward (0, -0.6, 0.8) and
  // distance 10, height is 6 and along is 10, which puts the camera 6 above and 8 behind the
  // centre, then kSideShift towards lower x.
  const float height = std::fabs(forward.y * distance);
  const float along = -height / forward.y;
  return {centerPoint.x - forward.x * along - kSideShift, centerPoint.y + height, centerPoint.z - forward.z * along};
}

Vector3 CameraController::ViewAngles(float yaw) {
  // Pitch and roll are taken from the camera as it stands and only the yaw is replaced, so a pitch
  // set in the scene carries over into the views.
  const Vector3 euler = Euler();
  float pitch = euler.x;
  // A pitch outside (0, 180) looks level or up: the framing would divide by
  // zero or put the camera under the ground.
  if (!(pitch > 0.0f && pitch < 180.0f)) {
    Log::Warning("CameraController: the camera's pitch " + std::to_string(pitch) +
                 " does not look down at the car park; using " + std::to_string(kFallbackPitch));
    pitch = kFallbackPitch;
  }
  return {pitch, yaw, euler.z};
}

void CameraController::Init(const Level* level) {
  CameraController* self = Ready("Init");
  if (!self) return;
  if (!level) {
    Log::Error("CameraController: Init without a level");
    return;
  }
  // The angles come first because the position is computed from the direction the camera will
  // have, not the one it has now.
  const Vector3 euler = ViewAngles(0.0f);
  self->transform().SetPosition(GetCameraPosition(LevelCentre(*level), MenuWidth(*level), DirectionOf(euler)));
  self->transform().SetEulerAngles(euler);
}

void CameraController::ChangeToStartPosition() {
  CameraController* self = Ready("ChangeToStartPosition");
  if (!self) return;
  // A fixed pose that does not depend on a level, so none is needed here.
  self->transform().SetPosition(kStartPosition);
  self->transform().SetEulerAngles(kStartEuler);
}

void CameraController::ChangeAngleToGamePosition(const Level* level) {
  CameraController* self = Ready("ChangeAngleToGamePosition");
  if (!self) return;
  if (!level) {
    Log::Error("CameraController: ChangeAngleToGamePosition without a level");
    return;
  }
  const Vector3 euler = ViewAngles(kGameYaw);
  // The end position is worked out for the final yaw, so the park is framed once both the move and
  // the turn have finished.
  self->AnimateTo(GetCameraPosition(LevelCentre(*level), GameWidth(*level), DirectionOf(euler)), euler);
}

void CameraController::ChangeAngleToMenuPosition(const Level* level) {
  Log::Info("ChangeAngleToMenuPosition");
  CameraController* self = Ready("ChangeAngleToMenuPosition");
  if (!self) return;
  if (!level) {
    Log::Error("CameraController: ChangeAngleToMenuPosition without a level");
    return;
  }
  // The same yaw and width as Init, so this animates to the framing that Init sets at once.
  const Vector3 euler = ViewAngles(0.0f);
  self->AnimateTo(GetCameraPosition(LevelCentre(*level), MenuWidth(*level), DirectionOf(euler)), euler);
}

void CameraController::Move(const Level* level) {
  CameraController* self = Ready("Move");
  if (!self) return;
  if (!level) {
    Log::Error("CameraController: Move without a level");
    return;
  }
  // Frames along the current direction and leaves the rotation alone. Called in the middle of a
  // turn, it would frame for the heading of that moment.
  const Vector3 position = GetCameraPosition(LevelCentre(*level), GameWidth(*level), self->transform().forward());
  TweenExtensions::DOMove(&self->transform(), position, kViewDuration)->SetEasing(Ease::Type::SineInOut);
}

void CameraController::AnimateTo(const Vector3& position, const Vector3& euler) {
  // The move is a tween and the turn a routine; they share duration and easing so that both follow
  // the same curve.
  TweenExtensions::DOMove(&transform(), position, kViewDuration)->SetEasing(Ease::Type::SineInOut);
  StartCoroutine(DoRotate(euler, kViewDuration, Ease::Type::SineInOut));
}

// --- Routines ---------------------------------------------------------------------------------

Routine CameraController::DoRotate(Vector3 finalRotation, float duration, Ease::Type ease) {
  Vector3 start = transform().eulerAngles();
  // Read back in [0, 360): a yaw of 345 is the game view's -15, and turning
  // from it to 0 must go 15 degrees right, not 345 back.
  if (start.y > 180.0f) start.y -= 360.0f;
  const Ease::EaseFunction& curve = Ease::GetFunction(ease);
  float clock = 0.0f;
  // Waiting first keeps the current frame's delta out of the clock.
  co_await WaitForNextFrame();
  while (true) {
    clock += Time::deltaTime();
    // Tested before the division, so a duration of zero or less goes straight to the final angles.
    if (duration <= 0.0f || clock >= duration) break;
    // Each angle is blended on its own: from a yaw of -15 to 0, a curve value of 0.5 gives -7.5.
    transform().SetEulerAngles(start + (finalRotation - start) * curve(clock / duration));
    co_await WaitForNextFrame();
  }
  // The loop leaves without applying its last step, so the exact end angles are set here.
  transform().SetEulerAngles(finalRotation);
}

Routine CameraController::FovAnimation(Tween::TweenCallback action) {
  const float duration = kZoomDuration;
  // Starts from the constant that SetUpView wrote, not from the camera's live value.
  const float startFov = kFieldOfView;
  const float endFov = kZoomedFieldOfView;
  // BackOut rises above 1 before it settles, so the field of view runs past endFov and comes back.
  const Ease::EaseFunction& curve = Ease::GetFunction(Ease::Type::BackOut);
  float clock = 0.0f;
  co_await WaitForNextFrame();
  while (true) {
    clock += Time::deltaTime();
    if (clock >= duration) break;
    // The reference is resolved every frame because the camera may be destroyed while the routine
    // waits.
    if (Camera* cam = camera.Get()) cam->fieldOfView = startFov + curve(clock / duration) * (endFov - startFov);
    co_await WaitForNextFrame();
  }
  if (Camera* cam = camera.Get()) cam->fieldOfView = endFov;
  // Runs after the end value is in place, and also when the camera is gone, so the start panel
  // does not depend on the camera surviving the zoom.
  if (action) action();
}

Routine CameraController::DoShadowDistance(float finalDistance, float duration, Ease::Type ease) {
  if (!pipelineSettings) {
    Log::Warning("CameraController: DoShadowDistance without render pipeline settings");
    co_return;
  }
  // Read once, before the first wait, so the blend has a fixed start although the loop overwrites
  // the same setting.
  const float start = pipelineSettings->shadowDistance;
  const Ease::EaseFunction& curve = Ease::GetFunction(ease);
  float clock = 0.0f;
  co_await WaitForNextFrame();
  while (true) {
    clock += Time::deltaTime();
    if (duration <= 0.0f || clock >= duration) break;
    // Tested again after each wait, since the field may have been cleared between frames.
    if (pipelineSettings)
      pipelineSettings->shadowDistance = start + (finalDistance - start) * curve(clock / duration);
    co_await WaitForNextFrame();
  }
  if (pipelineSettings) pipelineSettings->shadowDistance = finalDistance;
}

ENGINE_REGISTER_TYPE(CameraController);
