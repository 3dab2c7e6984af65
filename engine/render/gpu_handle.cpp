// GPU handle checks against the live context; see gpu_handle.h.
#include "engine/render/gpu_handle.h"

#include "engine/render/graphics_device.h"

namespace engine {

uint32_t GpuHandle::Get() const { return (name != 0 && context == GraphicsDevice::contextId()) ? name : 0; }

void GpuHandle::Set(uint32_t glName) {
  name = glName;
  context = GraphicsDevice::contextId();
}

uint32_t GpuHandle::Release() {
  uint32_t live = Get();
  name = 0;
  context = 0;
  return live;
}

}  // namespace engine
