// GameUIController: level label and bonus counts.
#include "game/gameplay/ui/game_ui_controller.h"

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/player_prefs.h"
#include "engine/ui/ui.h"
#include "game/core/ui/scene_ui.h"
#include "game/gameplay/ui/ui_touch_handler.h"

using namespace engine;

// Shows the level number and copies the saved bonus counts into UITouchHandler's static counters,
// which the car-removal bonus checks. Two methods are also registered by name, so callers using
// those names depend on the strings.
void GameUIController::Reflect(TypeBuilder<GameUIController>& t) {
  t.Field("levelText", &GameUIController::levelText)
      .Method("LoadBonus", &GameUIController::LoadBonus)
      .Method("SbrosAllSelectBonus", &GameUIController::SbrosAllSelectBonus);
}

void GameUIController::SetLevelText(int level) {
  if (ui::Text* label = levelText.Get()) label->SetText(std::to_string(level + 1));
}

void GameUIController::SetReplayButtonVisibility(bool /*isShown*/) {}

void GameUIController::LoadBonus() {
  int* counts[3] = {&UITouchHandler::bonus1_n, &UITouchHandler::bonus2_n, &UITouchHandler::bonus3_n};
  // Counts and unlock flags are numbered in opposite directions: s = 1 fills bonus1_n, but its
  // flag BonT1 hides fon_lock_bonus3. This agrees with CanRemoveWithBonus, which requires BonT3
  // for bonus 1.
  for (int s = 1; s <= 3; ++s) {
    std::string n = std::to_string(s);
    *counts[s - 1] = PlayerPrefs::GetInt("Bonus" + n, 0);
    if (auto* label = SceneUi::Find<ui::Text>("Bonus" + n + "Text")) label->SetText(std::to_string(*counts[s - 1]));
    // Unlock flag of kind s belongs to slot 4 - s.
    if (PlayerPrefs::GetInt("BonT" + n, 0) == 1) SceneUi::Hide("fon_lock_bonus" + std::to_string(4 - s));
  }
}

// With ActiveBonus at 0 a press on a car can no longer start a removal; the counts stay as they
// are.
void GameUIController::SbrosAllSelectBonus() {
  UITouchHandler::ActiveBonus = 0;
  UITouchHandler::select_bonus = 0;
}

ENGINE_REGISTER_TYPE(GameUIController);
