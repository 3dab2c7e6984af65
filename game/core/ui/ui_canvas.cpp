// UiCanvas: registration.
#include "game/core/ui/ui_canvas.h"

ENGINE_REGISTER_TYPE(UiCanvas);
