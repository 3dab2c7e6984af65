// LocalisationSystem: the localisation state of one engine: the selected
// locale, the listeners to its changes, the string tables in use and which
// missing texts were already reported. Game code reaches it through the
// static LocalizationSettings; the engine owns it (InstallLocalisation), so
// every engine, and every test, starts on English with no listeners.
//
// Listener rule: a change calls the listeners registered when it began, in
// the order they were added. One added during the calls is first called at
// the next change; one removed (or whose owner died) is skipped at once. A
// listener that selects another locale ends the walk: the new change walks
// the list again, so every listener hears the final locale last.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object_id.h"
#include "engine/localisation/locale.h"

namespace engine {

class LocaleStringTables;
class Object;

class LocalisationSystem : public EngineSystem {
 public:
  using Listener = std::function<void(const Locale&)>;

  /// The system of the running engine, or null when the module is not installed.
  static LocalisationSystem* Current();

  LocalisationSystem();

  int selectedIndex() const { return selected_; }
  /// Selects locale `index`; false (one warning, nothing changes) when out of range.
  /// The listeners run when the locale actually changes.
  bool Select(int index);

  /// Adds a listener; with an owner it is dropped once the owner is destroyed.
  int AddListener(const Object* owner, Listener listener);
  void RemoveListener(int id);
  size_t ListenerCount() const;

  /// The text of `entry` in `table` for the selected locale, else English
  /// (reported once per table and entry), else the entry name itself (reported once).
  std::string Lookup(std::string_view table, std::string_view entry);
  /// The text in locale `index` only; null when missing (quiet).
  const std::string* Find(int index, std::string_view table, std::string_view entry);
  /// Forgets the string tables in use, so that they are read again.
  void ClearTables();

 private:
  struct Entry {
    int id = 0;
    bool hasOwner = false;
    ObjectId owner;
    Listener listener;
    bool removed = false;
  };

  const LocaleStringTables* TablesOf(int index);
  void Notify();
  void ReportOnce(std::string_view table, std::string_view entry, const std::string& message);

  int selected_ = 0;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  int notifyDepth_ = 0;
  uint64_t changes_ = 0;  ///< counts changes, so that a walk sees a newer one start
  bool holes_ = false;
  std::vector<const LocaleStringTables*> tables_;  // per locale, once looked up
  std::vector<bool> looked_;
  std::vector<std::string> reported_;  // "table\nentry" already reported
};

}  // namespace engine
