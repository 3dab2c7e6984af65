// EnvironmentWinPanel: still to come.
#include "game/gameplay/environment/environment_win_panel.h"

void EnvironmentWinPanel::HideWinCanvas() {}

ENGINE_REGISTER_TYPE(EnvironmentWinPanel);
