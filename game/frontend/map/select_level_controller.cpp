// SelectLevelController: still to come.
#include "game/frontend/map/select_level_controller.h"

void SelectLevelController::Awake() { instance = this; }

void SelectLevelController::OpenSelectLevels() {}
void SelectLevelController::OpenSelectLevelsNoMenu() {}
void SelectLevelController::OpenSelectLevelsNoMenuStart() {}
void SelectLevelController::CloseLevelsButtonStart() {}

ENGINE_REGISTER_TYPE(SelectLevelController);
