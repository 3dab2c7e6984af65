// The game's executable: sets up the engine and its modules and runs the frame loop.
//   carpark               the game scene in a window
//   carpark --scene demo  another scene of assets/scenes/
//   carpark --headless    SDL's offscreen video and dummy audio; runs 3 s (or --seconds N)
//   carpark --screenshot out.png   saves the last frame before quitting
//   carpark --level 42    starts on level 42 (as if reached)
//   carpark --locale 1    picks the second of the available locales
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/animator/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/localisation/localisation.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/gameplay/controllers/game_controller.h"

namespace {

struct Options {
  bool headless = false;
  float seconds = -1.0f;
  std::string screenshot;
  std::string scene = "game";
  int locale = -1;  ///< index into the available locales; -1 keeps the default
  int level = 0;    ///< 1-based level to start on; 0 keeps the saved one
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) o.headless = true;
    else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) o.seconds = std::strtof(argv[++i], nullptr);
    else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) o.screenshot = argv[++i];
    else if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) o.scene = argv[++i];
    else if (std::strcmp(argv[i], "--locale") == 0 && i + 1 < argc) o.locale = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) o.level = std::atoi(argv[++i]);
  }
  if (o.headless && o.seconds < 0.0f) o.seconds = 3.0f;
  return o;
}

void InstallModules(engine::Engine& eng, bool headless) {
  engine::RenderOptions render;
  render.mode = headless ? engine::RenderMode::Offscreen : engine::RenderMode::Window;
  engine::InstallRendering(eng, render);
  engine::InstallPhysics(eng);
  engine::InstallInput(eng);
  engine::InstallUI(eng);
  engine::InstallAnimator(eng);
  engine::InstallAudio(eng);
  engine::InstallLocalisation(eng);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  engine::Engine eng;
  InstallModules(eng, options.headless);
  engine::Application::SetTargetFrameRate(60);
  if (options.locale >= 0) engine::LocalizationSettings::SetSelectedLocale(options.locale);
  if (options.level > 0) {
    // As if the player had reached that level: it is both the current and the furthest one.
    GameController::SetActualLevelId(options.level - 1);
    GameController::SetCurrentLevelId(options.level - 1);
  }
  // The start-up object runs the core modules (tween runner, audio, scene loader)
  // once per process and lives across scene loads.
  engine::Object::Instantiate(engine::AssetDatabase::LoadTemplate("templates/core/initialiser"));
  if (!engine::SceneManager::LoadSceneNow(options.scene)) return 1;
  engine::Log::Info(options.headless ? "Running headless" : "Running");
  bool captured = false;
  while (!engine::Application::IsQuitRequested()) {
    if (!captured && !options.screenshot.empty() && options.seconds >= 0.0f &&
        engine::Time::realtimeSinceStartup() + 0.2f >= options.seconds) {
      engine::ScreenCapture::CaptureScreenshot(options.screenshot);
      captured = true;
    }
    eng.Tick();
    if (options.seconds >= 0.0f && engine::Time::realtimeSinceStartup() >= options.seconds) break;
  }
  engine::Log::Info("Quit after " + std::to_string(engine::Time::frameCount()) + " frames");
  return 0;
}
