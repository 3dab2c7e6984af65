// Locale: one language the game's texts come in, named by its code ("en")
// and its English name ("English"). The available locales are fixed; see
// LocalizationSettings.
#pragma once

#include <string>

#include "engine/core/application.h"

namespace engine {

struct Locale {
  std::string code;  ///< ISO 639-1 code: the string-table file is locales/<code>
  std::string name;  ///< English name of the language
  SystemLanguage language = SystemLanguage::Unknown;

  bool operator==(const Locale& other) const { return code == other.code; }
};

}  // namespace engine
