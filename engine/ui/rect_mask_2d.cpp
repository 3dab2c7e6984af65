// RectMask2D; see rect_mask_2d.h. The raycaster and the renderer read it.
#include "engine/ui/rect_mask_2d.h"

namespace engine::ui {

void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}

}  // namespace engine::ui
