// SelectLevelController: the level map's overlay is still to come; opening
// the map picks the actual level directly.
#include "game/frontend/map/select_level_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/gameplay/controllers/game_controller.h"
#include "game/gameplay/ui/ui_touch_handler.h"

using namespace engine;

void SelectLevelController::Awake() { instance = this; }

void SelectLevelController::OpenSelectLevels() { PickActualLevel(); }
void SelectLevelController::OpenSelectLevelsNoMenu() { PickActualLevel(); }
void SelectLevelController::OpenSelectLevelsNoMenuStart() {}
void SelectLevelController::CloseLevelsButtonStart() {}

void SelectLevelController::PickActualLevel() {
  SelectLevelController* self = instance.Get();
  if (!self || self->picking || !self->gameObject()->activeInHierarchy()) return;
  // A map that shows the level's node (named by its 1-based number) leaves the pick to the player.
  if (GameObject::Find(std::to_string(GameController::ActualLevelId() + 1))) return;
  self->picking = true;
  self->StartCoroutine(self->PickWhenInputIsOn());
}

Routine SelectLevelController::PickWhenInputIsOn() {
  // The caller is still working out the next level in this frame; a map pick
  // comes from a later frame, and only while play input is on.
  co_await WaitForNextFrame();
  while (!UITouchHandler::Enabled) co_await WaitForNextFrame();
  picking = false;
  GameController::SetLevel(GameController::ActualLevelId());
}

ENGINE_REGISTER_TYPE(SelectLevelController);
