// CameraController: instance set-up; the views are still to come.
#include "game/gameplay/camera/camera_controller.h"

void CameraController::Awake() { instance = this; }

void CameraController::Init(const Level* /*level*/) {}
void CameraController::ChangeToStartPosition() {}
void CameraController::ChangeAngleToGamePosition(const Level* /*level*/) {}
void CameraController::ChangeAngleToMenuPosition(const Level* /*level*/) {}

ENGINE_REGISTER_TYPE(CameraController);
