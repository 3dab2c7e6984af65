// UITouchHandler: the shared flags' reset at creation.
#include "game/gameplay/ui/ui_touch_handler.h"

void UITouchHandler::Awake() {
  Enabled = false;
  CanReplay = false;
  CarMove = false;
  FinishLastCar = false;
}

ENGINE_REGISTER_TYPE(UITouchHandler);
