// PanelSteps: keeping and stopping a panel's running steps.
#include "game/gameplay/environment/panel_steps.h"

#include "game/core/tween/tween_case.h"

void PanelSteps::Keep(std::shared_ptr<TweenCase> step) {
  std::erase_if(steps, [](const std::shared_ptr<TweenCase>& s) { return !s || !s->isActive; });
  steps.push_back(std::move(step));
}

void PanelSteps::StopAll() {
  // Kill runs no callbacks, so nothing is added while the list is walked.
  for (const auto& step : steps)
    if (step && step->isActive) step->Kill();
  steps.clear();
}
