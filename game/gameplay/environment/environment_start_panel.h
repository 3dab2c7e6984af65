// EnvironmentStartPanel: the world-space start panel in the car park: a title
// image and a "tap to play" text that pops in and then pulses for as long as
// the environment object is active. Its group alpha is raised only by
// Init(level) and by a copy; FadeOut leaves it at 0. A second opening (or a
// copy) stops the steps and the pulse of the first, so that two scale
// animations never fight over the tap text.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/tween/ease.h"
#include "game/gameplay/environment/panel_steps.h"

class Level;

namespace engine::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class EnvironmentStartPanel : public engine::Component {
  ENGINE_OBJECT(EnvironmentStartPanel)

 public:
  static void Reflect(engine::TypeBuilder<EnvironmentStartPanel>& t);

  /// Group alpha 1, canvas and tap text sized to the level.
  void Init(const Level* level);
  /// Takes the other panel's active state, canvas size, group alpha and tap
  /// text size and font; starts the pulse when the canvas is active.
  void Init(EnvironmentStartPanel* refference);
  /// Activates the canvas; the title fades in, then input comes back and the
  /// tap text pops in and starts pulsing.
  void ShowStartPanel();
  /// The group fades to 0 over `blendDuration` seconds.
  void FadeOut(float blendDuration);
  /// The pulse: grow, wait, shrink, wait, while the panel's object is active.
  engine::Routine TapTextScale();

  // --- Editor fields -----------------------------------------------------------------
  engine::Ref<engine::ui::Canvas> startCanvas;
  engine::Ref<engine::ui::CanvasGroup> startCanvasGroup;
  engine::Ref<engine::ui::RectTransform> startCanvasRect;
  engine::Ref<engine::ui::Image> titleImage;
  engine::Ref<engine::ui::Text> tapToPlayText;
  float growthDuration = 1.5f;
  float shrinkageDuration = 1.5f;
  float growthScale = 1.1f;
  float shrinkageScale = 0.9f;
  Ease::Type growthEasing = Ease::Type::SineInOut;
  Ease::Type shrinkageEasing = Ease::Type::SineInOut;

 private:
  void StartPulse();
  void StopSteps();

  engine::RoutineHandle pulse_;
  PanelSteps steps_;
};
