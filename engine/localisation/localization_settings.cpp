// The fixed locale list and the static face of the localisation state.
#include "engine/localisation/localization_settings.h"

#include "engine/core/log.h"
#include "engine/localisation/localisation_system.h"

namespace engine {
namespace {

// Without the module installed the calls still work, on a state of their own.
LocalisationSystem& State() {
  // Asked anew at each call, so an installed system takes over from the fallback at once. Nothing
  // selected or registered on the fallback is carried over to it.
  if (LocalisationSystem* s = LocalisationSystem::Current()) return *s;
  // Built on first need and kept until the program ends, so its selection and listeners outlast
  // any single engine.
  static LocalisationSystem fallback;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("Localisation: the module is not installed (InstallLocalisation); using a default state");
  }
  return fallback;
}

}  // namespace

const std::vector<Locale>& LocalizationSettings::AvailableLocales() {
  using L = SystemLanguage;
  // The position in this list is the locale's index everywhere. English must stay first, because
  // the text fallback and SelectLocaleForSystemLanguage rely on index 0, and reordering would make
  // indices stored by the game point at other languages.
  static const std::vector<Locale> locales = {
      {"en", "English", L::English},   {"fr", "French", L::French},   {"de", "German", L::German},
      {"it", "Italian", L::Italian},   {"ja", "Japanese", L::Japanese}, {"ko", "Korean", L::Korean},
      {"pt", "Portuguese", L::Portuguese}, {"es", "Spanish", L::Spanish}, {"ru", "Russian", L::Russian},
  };
  return locales;
}

const Locale& LocalizationSettings::SelectedLocale() {
  // Needs no range check, because Select refuses any index outside the list.
  return AvailableLocales()[static_cast<size_t>(State().selectedIndex())];
}

int LocalizationSettings::SelectedLocaleIndex() { return State().selectedIndex(); }

bool LocalizationSettings::SetSelectedLocale(int index) { return State().Select(index); }

bool LocalizationSettings::TrySetSelectedLocale(int index) {
  const int count = static_cast<int>(AvailableLocales().size());
  // The range is tested first, so a bad index never reaches Select and its warning.
  return index >= 0 && index < count && State().Select(index);
}

bool LocalizationSettings::SetSelectedLocale(const Locale& locale) {
  // Only the code is compared; the name and language of the given locale play no part.
  const int index = IndexOfLocale(locale.code);
  if (index < 0) {
    Log::Warning("Localisation: locale \"" + locale.code + "\" is not available; the selection stays " + SelectedLocale().code);
    return false;
  }
  return State().Select(index);
}

int LocalizationSettings::IndexOfLocale(std::string_view code) {
  const auto& locales = AvailableLocales();
  for (size_t i = 0; i < locales.size(); ++i)
    if (locales[i].code == code) return static_cast<int>(i);
  return -1;
}

// The result points into the static list, so it stays valid and the caller does not own it.
const Locale* LocalizationSettings::LocaleForSystemLanguage(SystemLanguage language) {
  for (const Locale& l : AvailableLocales())
    if (l.language == language) return &l;
  return nullptr;
}

void LocalizationSettings::SelectLocaleForSystemLanguage(SystemLanguage language) {
  const Locale* l = LocaleForSystemLanguage(language);
  // A language without a locale selects index 0, English, even when another locale was selected
  // before.
  State().Select(l ? IndexOfLocale(l->code) : 0);
}

int LocalizationSettings::AddSelectedLocaleChangedListener(const Object* owner, LocaleChanged listener) {
  return State().AddListener(owner, std::move(listener));
}

void LocalizationSettings::RemoveSelectedLocaleChangedListener(int id) { State().RemoveListener(id); }

std::string LocalizationSettings::GetLocalizedString(std::string_view table, std::string_view entry) {
  return State().Lookup(table, entry);
}

}  // namespace engine
