// LocalizationSettings: what the game asks of localisation, all static.
// The available locales are fixed, in this order (their index is what the
// game stores under "LanguageSet"): English, French, German, Italian,
// Japanese, Korean, Portuguese, Spanish, Russian. English is selected until
// the game selects another; nothing is stored here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/localisation/locale.h"

namespace engine {

class Object;

class LocalizationSettings {
 public:
  using LocaleChanged = std::function<void(const Locale&)>;

  /// The nine locales, in their fixed order.
  static const std::vector<Locale>& AvailableLocales();
  static const Locale& SelectedLocale();
  static int SelectedLocaleIndex();
  /// Selects entry `index` of AvailableLocales(); an index outside the list
  /// logs one warning and leaves the selection as it is (false).
  static bool SetSelectedLocale(int index);
  /// The same without the warning, for a stored index that may be stale.
  static bool TrySetSelectedLocale(int index);
  /// Selects the available locale with the same code; false when it has none.
  static bool SetSelectedLocale(const Locale& locale);

  /// Index of the locale with this code ("fr"), or -1.
  static int IndexOfLocale(std::string_view code);
  /// The available locale of a system language, or null for a language outside the list.
  static const Locale* LocaleForSystemLanguage(SystemLanguage language);
  /// Selects the locale of `language`; English for a language outside the list.
  static void SelectLocaleForSystemLanguage(SystemLanguage language);

  /// Calls `listener` after each change of the selected locale. With an
  /// owner (a component, an object), the listener is dropped once the owner
  /// is destroyed. Returns an id for RemoveSelectedLocaleChangedListener.
  static int AddSelectedLocaleChangedListener(const Object* owner, LocaleChanged listener);
  static void RemoveSelectedLocaleChangedListener(int id);

  /// The text of `entry` in string table `table` for the selected locale;
  /// English when the locale lacks it (logged once per table and entry).
  static std::string GetLocalizedString(std::string_view table, std::string_view entry);
};

}  // namespace engine
