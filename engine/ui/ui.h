// The user-interface module in one include: canvases (screen and world),
// rect transforms, images, labels, canvas groups, buttons, toggles,
// scrollbars and scroll views, the event system that routes the pointer to
// them, and text through SDL2_ttf.
//
// The module's classes live in namespace engine::ui (engine::Image is the
// render module's pixel buffer; ui::Image is the element). Data files name
// them plainly: "Canvas", "RectTransform", "Image", "Text", "Button"...
//
// InstallUI(engine) registers the classes, adds the UiSystem and makes its
// EventSystem the input module's UI router. Install the render and input
// modules too (in any order) for drawing and pointer events.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/persistent_call.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_cache.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

class Engine;

/// Registers the UI classes and adds the UI system (once per engine).
void InstallUI(Engine& engine);

}  // namespace engine
