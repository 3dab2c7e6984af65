// UiCanvas: a canvas, drawn while the component is enabled.
// NOTE: stand-in until the engine's UI toolkit has canvases (see UiText).
#pragma once

#include "engine/core/component.h"

class UiCanvas : public engine::Component {
  ENGINE_OBJECT(UiCanvas)
};
