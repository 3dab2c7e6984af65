// The game's executable: sets up the engine and runs the frame loop.
#include <cstring>
#include <string>

#include "demo_components.h"
#include "engine/core/core.h"

int main(int argc, char** argv) {
  bool headless = false;
  float seconds = -1.0f;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::stof(argv[++i]);
  }
  if (headless && seconds < 0.0f) seconds = 3.0f;
  engine::Engine eng;
  engine::Application::SetTargetFrameRate(60);
  demo::RegisterDemoTypes();
  if (!engine::SceneManager::LoadSceneNow("demo")) return 1;
  engine::Log::Info(headless ? "Running headless" : "Running");
  while (!engine::Application::IsQuitRequested()) {
    eng.Tick();
    if (seconds >= 0.0f && engine::Time::realtimeSinceStartup() >= seconds) break;
  }
  engine::Log::Info("Quit after " + std::to_string(engine::Time::frameCount()) + " frames");
  return 0;
}
