// GpuHandle: the name of an OpenGL object together with the context it was
// made in. A handle from a context that has since closed reads as empty, so
// assets that outlive a context (tests open one per process, assets are freed
// after it) never touch a dead context.
#pragma once

#include <cstdint>

namespace engine {

struct GpuHandle {
  uint32_t name = 0;
  uint32_t context = 0;

  /// The object name when it belongs to the live context, else 0.
  uint32_t Get() const;
  /// Records a name made in the live context.
  void Set(uint32_t glName);
  /// Forgets the name without deleting it (returns the name when it is still live).
  uint32_t Release();
};

}  // namespace engine
