// ProjectInitSettings: running the module list.
#include "game/core/initialiser/project_init_settings.h"

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "game/core/initialiser/init_module.h"
#include "game/core/initialiser/initialiser.h"

// Walks the configured module list and remembers that it did. Init records the calling component,
// runs each present entry in order, so a module can build on what earlier ones set up, and raises
// the flag last; from then on it turns callers away until Destroy clears the flag.
void ProjectInitSettings::Reflect(engine::TypeBuilder<ProjectInitSettings>& t) {
  t.Field("initModules", &ProjectInitSettings::initModules);
}

void ProjectInitSettings::Init(Initialiser* initialiserComponent) {
  if (isInitialized) {
    engine::Log::Error("[Initialiser]: Project is already initialized!");
    return;
  }
  // Stored before the loop so that GetInitialiser already answers while the modules run.
  initialiser = initialiserComponent;
  for (size_t i = 0; i < initModules.size(); ++i) {
    InitModule* module = initModules[i];
    if (!module) {
      // A broken entry in the data (its load error names the cause); the others still run.
      engine::Log::Error("[Initialiser]: Module " + std::to_string(i) + " of " + name() +
                         " is missing; fix the start-up settings. The other modules still run.");
      continue;
    }
    module->CreateComponent(initialiserComponent);
  }
  isInitialized = true;
}

// Only the flag is cleared; what the modules set up stays in place.
void ProjectInitSettings::Destroy() { isInitialized = false; }

Initialiser* ProjectInitSettings::GetInitialiser() const { return initialiser.Get(); }

ENGINE_REGISTER_TYPE(ProjectInitSettings);
