// MovableController: the state the level flow reads.
#include "game/gameplay/car/movable_controller.h"

#include "engine/core/transform.h"
#include "game/gameplay/level/movable_object.h"
#include "game/gameplay/ui/ui_touch_handler.h"

engine::Vector3 MovableController::Position() const { return transform().position(); }

int MovableController::Length() const { return data.movableObject ? data.movableObject->Size().y : 0; }

void MovableController::Disable() {
  gameObject()->SetActive(false);
  isFinishing = false;
  UITouchHandler::CarMove = true;
}

ENGINE_REGISTER_TYPE(MovableController);
