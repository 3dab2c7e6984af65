// Screenshots; see screen_capture.h.
#include "engine/render/screen_capture.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
// Queues screenshot paths in one process-wide list until a drawn frame is handed over.
// CaptureScreenshot reads no pixels itself; WritePending and DropPending both end by emptying the
// list, so a request is served at most once. ReadScreenPixels bypasses the queue and asks the
// render system directly.
std::vector<std::string>& Pending() {
  static std::vector<std::string> pending;
  return pending;
}
}  // namespace

std::filesystem::path ScreenCapture::Resolve(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return p;
  return Application::persistentDataPath() / p;
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
  if (path.empty()) {
    Log::Error("A screenshot needs a file name");
    return;
  }
  Engine* engine = Engine::Current();
  if (!engine || !engine->GetSystem<RenderSystem>()) {
    Log::Warning("No screenshot taken (rendering is not installed): " + path);
    return;
  }
  Pending().push_back(path);
}

bool ScreenCapture::HasPending() { return !Pending().empty(); }

void ScreenCapture::WritePending(const Image& frame) {
  for (const std::string& path : Pending()) {
    std::filesystem::path file = Resolve(path);
    // A failed write does not stop the remaining captures, and the list is cleared after the loop,
    // so it is not retried.
    if (frame.WritePng(file)) Log::Info("Screenshot written to " + file.string());
  }
  Pending().clear();
}

void ScreenCapture::DropPending() {
  for (const std::string& path : Pending()) Log::Warning("No screenshot taken (nothing is drawn): " + path);
  Pending().clear();
}

bool ScreenCapture::ReadScreenPixels(Image& out) {
  Engine* engine = Engine::Current();
  RenderSystem* system = engine ? engine->GetSystem<RenderSystem>() : nullptr;
  // Without an engine or render system the && stops early, which leaves `out` untouched.
  return system && system->ReadScreenPixels(out);
}

}  // namespace engine
