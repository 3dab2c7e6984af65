// EnvironmentLosePanel: the world-space lose panel in the car park: headline
// and decline text ("NoThanksTextLose"), sized to the level. Its pending
// steps are stopped when it closes, so a quick restart does not get play
// input switched on by the previous loss's late step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/environment/panel_steps.h"

class Level;

namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

class EnvironmentLosePanel : public engine::Component {
  ENGINE_OBJECT(EnvironmentLosePanel)

 public:
  static void Reflect(engine::TypeBuilder<EnvironmentLosePanel>& t);

  /// Reactivates the canvas, fades it in, lays it out and pops the headline in.
  void Show(const Level* level);
  /// After 1.5 s the decline text fades in and play input comes back.
  void ShowButtons();
  /// Fades the canvas out, then deactivates its object.
  void HideloseCanvas();
  /// Takes the other panel's active state, canvas size, group alpha and the
  /// headline's and decline text's sizes and font sizes.
  void Init(EnvironmentLosePanel* refference);

  // --- Editor fields -----------------------------------------------------------------
  engine::Ref<engine::ui::Canvas> loseCanvas;
  engine::Ref<engine::ui::CanvasGroup> loseCanvasGroup;
  engine::Ref<engine::ui::RectTransform> loseCanvasRect;
  engine::Ref<engine::ui::Text> perfectText;
  engine::Ref<engine::ui::Text> noThanksText;
  bool isBouncingCoin = false;  ///< reset on show; nothing reads it

 private:
  PanelSteps steps_;
};
