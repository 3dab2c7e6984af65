// GraphicsDevice: the live OpenGL context as the rest of the module sees it:
// whether one is current, an id that changes with every new context (GPU
// handles check it), shader program building and per-frame draw statistics.
// Everything here runs on the main thread.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class GraphicsDevice {
 public:
  /// True while a GL 3.3 context is open and current.
  static bool available() { return contextId_ != 0; }
  /// Id of the live context; 0 when there is none.
  static uint32_t contextId() { return contextId_; }
  /// The window calls these around the life of its context.
  static void OnContextCreated();
  static void OnContextDestroyed();

  /// Compiles and links a program; 0 and the compiler's message in `error` on failure.
  static uint32_t BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
  /// Logs pending GL errors with `where` (debug aid; returns true when there were any).
  static bool CheckErrors(const char* where);

  /// Mesh draw calls issued since the last reset (the 2D batch counts its own).
  static int drawCalls() { return drawCalls_; }
  static void CountDrawCall() { ++drawCalls_; }
  static void ResetStats() { drawCalls_ = 0; }

 private:
  static inline uint32_t contextId_ = 0;
  static inline uint32_t nextContextId_ = 1;
  static inline int drawCalls_ = 0;
};

}  // namespace engine
