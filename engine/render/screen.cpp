// Screen size bookkeeping; see screen.h.
#include "engine/render/screen.h"

namespace engine {

void Screen::SetResolution(int width, int height) {
  width_ = width < 1 ? 1 : width;
  height_ = height < 1 ? 1 : height;
}

}  // namespace engine
