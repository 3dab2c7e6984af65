// GameUIController: the in-game screen (level label, replay and skip
// buttons, shop and map buttons) and the bonus inventory on it.
// TODO(in-game screen, bonuses): canvas scaling, the button handlers, the
// replay and skip slides and the bonus buttons; so far the level label, the
// loading of the bonus counts and the disarm of the bonus selection.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Text;
}

class GameUIController : public engine::Component {
  ENGINE_OBJECT(GameUIController)

 public:
  static void Reflect(engine::TypeBuilder<GameUIController>& t);

  /// The level label shows level + 1.
  void SetLevelText(int level);
  /// Shows or hides the replay button.
  void SetReplayButtonVisibility(bool isShown);
  /// Reads "Bonus1" to "Bonus3" into the counters and their labels, and hides
  /// the lock badge of every unlocked bonus.
  void LoadBonus();
  /// Disarms the bonus selection.
  void SbrosAllSelectBonus();

  /// The label of the level number.
  engine::Ref<engine::ui::Text> levelText;
};
