// UIController: static forwarders to the in-game screen.
#include "game/gameplay/ui/ui_controller.h"

#include "engine/core/field_codec.h"
#include "game/gameplay/ui/game_ui_controller.h"

// Forwards static calls to the in-game screen through the instance set in Awake and its gameUI
// reference. If either is absent the call does nothing, so a level number sent too early is
// dropped, not kept for later.
void UIController::Reflect(engine::TypeBuilder<UIController>& t) { t.Field("gameUI", &UIController::gameUI); }

void UIController::Awake() { instance = this; }

GameUIController* UIController::GameUI() {
  UIController* ui = instance.Get();
  return ui ? ui->gameUI.Get() : nullptr;
}

void UIController::SetLevel(int level) {
  if (GameUIController* g = GameUI()) g->SetLevelText(level);
}

void UIController::SetReplayButtonVisibility(bool isShown) {
  if (GameUIController* g = GameUI()) g->SetReplayButtonVisibility(isShown);
}

ENGINE_REGISTER_TYPE(UIController);
