// Module installation; see render.h.
#include "engine/render/render.h"

#include "engine/core/type_info.h"

namespace engine {

void InstallRendering(Engine& /*engine*/, RenderOptions options) {
  TypeRegistry::Register<Camera>();
  Screen::SetResolution(options.width, options.height);
}

}  // namespace engine
