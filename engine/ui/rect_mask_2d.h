// RectMask2D: clips the elements under its object to its rect (a scroll
// view's viewport). Clipped parts neither draw nor catch the pointer; the
// mask's own element is not clipped. Masks nest (the clip is their overlap).
// Drawing is clipped on screen canvases; on world canvases only pointer hits are.
#pragma once

#include "engine/core/component.h"

namespace engine::ui {

class RectMask2D : public Component {
  ENGINE_OBJECT(RectMask2D)

 public:
  static void Reflect(TypeBuilder<RectMask2D>& t);
};

}  // namespace engine::ui
