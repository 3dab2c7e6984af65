// The localisation module: the fixed list of locales and the selected one,
// string tables per locale (assets/locales/<code>.json), text references,
// and the component that keeps a label in the selected language. This
// header is the module's one public include.
#pragma once

#include "engine/localisation/locale.h"
#include "engine/localisation/locale_string_tables.h"
#include "engine/localisation/localization_settings.h"
#include "engine/localisation/localize_string_event.h"
#include "engine/localisation/localized_string.h"

namespace engine {

class Engine;

/// Registers the module's classes and its state with `engine` (English selected).
void InstallLocalisation(Engine& engine);

}  // namespace engine
