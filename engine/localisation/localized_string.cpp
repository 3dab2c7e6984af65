// Text references.
#include "engine/localisation/localized_string.h"

#include "engine/core/field_codec.h"
#include "engine/localisation/localization_settings.h"

namespace engine {

// Exposes the two names to data files and resolves them to a text through LocalizationSettings.
void LocalizedString::Reflect(TypeBuilder<LocalizedString>& t) {
  t.Field("table", &LocalizedString::table).Field("entry", &LocalizedString::entry);
}

std::string LocalizedString::GetLocalizedString() const {
  // Returns before the lookup, so an incomplete reference logs no missing text.
  if (IsEmpty()) return {};
  return LocalizationSettings::GetLocalizedString(table, entry);
}

}  // namespace engine
