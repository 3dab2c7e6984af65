// EnvironmentWinPanel: the world-space win panel in the car park.
// TODO(panels): Show, the buttons, the coin bounce and the canvas fade; only
// the hide that the level flow calls exists so far, and it does nothing yet.
#pragma once

#include "engine/core/component.h"

class EnvironmentWinPanel : public engine::Component {
  ENGINE_OBJECT(EnvironmentWinPanel)

 public:
  /// Fades the win canvas out and deactivates it.
  void HideWinCanvas();
};
