// CameraController: the game camera. It frames a level so that a chosen
// width of the car park fills the screen horizontally, and turns between
// three views:
//   start  fixed, over the level map (set at once)
//   menu   the car park straight on, width X + 5 (layout, win and lose panels)
//   game   the car park's diagonal, width sqrt(X^2 + Y^2) + 1, turned 15
//          degrees to the left (play)
// The views keep the pitch and roll the camera has when they start. At the
// very first level the camera also plays the opening zoom that reveals the
// start panel.
//
// Other classes reach it through its statics: the touch handler and the
// tutorial cast rays and project points with MainCamera().
//
// Order: `instance`, MainCamera() and `hfov` are set when the component is
// created (or, if the camera component joins the object later, at the first
// frame), so the game controller's start-up can frame the first level
// whatever order the first-frame callbacks run in. `hfov` is taken once, from
// the field of view the scene gave the camera, before it is set to 45.
//
// View animations are not cancelled by later ones: when two overlap, the
// later writes win frame by frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"
#include "game/core/tween/ease.h"
#include "game/core/tween/tween.h"

class Level;
class RenderPipelineSettings;
namespace engine {
class Camera;
}

class CameraController : public engine::Component {
  ENGINE_OBJECT(CameraController)

 public:
  static void Reflect(engine::TypeBuilder<CameraController>& t);

  /// Vertical field of view during play, and at the end of the opening zoom.
  static constexpr float kFieldOfView = 45.0f;
  static constexpr float kZoomedFieldOfView = 50.0f;
  static constexpr float kZoomDuration = 1.5f;
  /// Duration of the animated views.
  static constexpr float kViewDuration = 0.5f;
  /// Yaw of the game view.
  static constexpr float kGameYaw = -15.0f;
  /// Cells added to the framed width: the menu view's X + 5, the game view's diagonal + 1.
  static constexpr float kMenuMargin = 5.0f;
  static constexpr float kGameMargin = 1.0f;
  /// Every framed position is shifted this far toward -x.
  static constexpr float kSideShift = 0.45f;
  /// The start view over the level map.
  static constexpr engine::Vector3 kStartPosition{9.95f, 56.09f, -18.7f};
  static constexpr engine::Vector3 kStartEuler{60.0f, 0.0f, 0.0f};
  /// Pitch used when the scene's camera does not look down at the car park.
  static constexpr float kFallbackPitch = 60.0f;

  /// The component, set at its creation.
  static inline engine::Ref<CameraController> instance;
  /// The camera's horizontal field of view in radians, taken once.
  static inline float hfov = 0.0f;

  /// The render settings asset (set in the scene); only DoShadowDistance reads it.
  RenderPipelineSettings* pipelineSettings = nullptr;

  // --- Statics over the camera ------------------------------------------------------
  /// The camera component on the controller's object; null before set-up or without one.
  static engine::Camera* MainCamera();
  /// World placement of the camera; a warning and a zero value without a camera controller.
  static engine::Vector3 Position();
  static void SetPosition(const engine::Vector3& value);
  static engine::Quaternion Rotation();
  static void SetRotation(const engine::Quaternion& value);
  static engine::Vector3 Forward();
  /// Euler angles in degrees, each read back in [0, 360).
  static engine::Vector3 Euler();
  static void SetEuler(const engine::Vector3& value);
  static RenderPipelineSettings* PipelineSettings();

  // --- Engine callbacks -------------------------------------------------------------
  /// Sets `instance`; takes the camera and its horizontal field of view when
  /// the camera component is already on the object.
  void Awake() override;
  /// Takes the camera if Awake could not; at the first level schedules the
  /// opening zoom for the next frame.
  void Start() override;

  // --- Views ---------------------------------------------------------------------------
  /// The menu view of the level, at once.
  static void Init(const Level* level);
  /// The fixed start view over the level map, at once.
  static void ChangeToStartPosition();
  /// Animates to the game view of the level (0.5 s, SineInOut).
  static void ChangeAngleToGamePosition(const Level* level);
  /// Animates to the menu view of the level (win and lose panels).
  static void ChangeAngleToMenuPosition(const Level* level);
  /// Animates the position to the game framing along the current view direction, without turning.
  static void Move(const Level* level);

  /// Where the camera stands so that `width` fills the horizontal view at
  /// `centerPoint`, looking along the unit direction `forward` (which must look down).
  static engine::Vector3 GetCameraPosition(engine::Vector3 centerPoint, float width, engine::Vector3 forward);

  // --- Routines (run on this component) -------------------------------------------------
  /// Animates the Euler angles from their current values to `finalRotation`;
  /// only the start's yaw is unwrapped (above 180 it counts as negative).
  engine::Routine DoRotate(engine::Vector3 finalRotation, float duration, Ease::Type ease);
  /// The opening zoom (45 to 50 over 1.5 s, BackOut), then `action`.
  engine::Routine FovAnimation(Tween::TweenCallback action);
  /// Animates the settings asset's shadow distance to `finalDistance`.
  engine::Routine DoShadowDistance(float finalDistance, float duration, Ease::Type ease);

 private:
  /// Takes the camera, `hfov` and the play field of view, once.
  void SetUpView();
  /// The opening zoom, one frame after the first frame, if the camera is still active.
  void StartOpeningZoom();
  /// The set-up instance for a view operation; null (with a warning) without one.
  static CameraController* Ready(const char* operation);
  /// The current pitch and roll, with a pitch that looks down at the car park.
  static engine::Vector3 ViewAngles(float yaw);
  /// Starts the 0.5 s move and turn to a framed view.
  void AnimateTo(const engine::Vector3& position, const engine::Vector3& euler);

  engine::Ref<engine::Camera> camera;
  bool viewSetUp = false;
  static inline engine::Ref<engine::Camera> mainCamera;
};
