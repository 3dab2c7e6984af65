// InstallLocalisation: the module's registrations, made once per engine.
#include "engine/core/engine.h"
#include "engine/localisation/localisation.h"
#include "engine/localisation/localisation_system.h"

namespace engine {

void InstallLocalisation(Engine& engine) {
  TypeRegistry::Register<LocaleStringTables>();
  TypeRegistry::Register<LocalizeStringEvent>();
  if (!engine.GetSystem<LocalisationSystem>()) engine.AddSystem<LocalisationSystem>();
}

}  // namespace engine
