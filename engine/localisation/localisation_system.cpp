// Locale selection, change listeners and text lookup with the English fallback.
#include "engine/localisation/localisation_system.h"

#include <algorithm>

#include "engine/core/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/localisation/locale_string_tables.h"
#include "engine/localisation/localization_settings.h"

namespace engine {
namespace {

// Keeps the selected locale, tells listeners when it changes, and finds texts by table and entry
// name. Select stores the new index and then runs Notify, which walks the listener list; since
// callbacks may change that list, removals during a walk only mark entries, and they are erased
// when the outermost walk ends. Lookup goes through Find to TablesOf, which loads a locale's
// tables on first use and remembers the outcome, failure included. A text missing from the
// selected locale is sought in English, index 0, and after that the entry name stands in.
constexpr int kEnglish = 0;

}  // namespace

LocalisationSystem* LocalisationSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<LocalisationSystem>() : nullptr;
}

LocalisationSystem::LocalisationSystem() {
  // Both vectors run parallel to AvailableLocales, so one locale index serves all three.
  const size_t n = LocalizationSettings::AvailableLocales().size();
  tables_.assign(n, nullptr);
  looked_.assign(n, false);
}

bool LocalisationSystem::Select(int index) {
  const auto& locales = LocalizationSettings::AvailableLocales();
  if (index < 0 || static_cast<size_t>(index) >= locales.size()) {
    Log::Warning("Localisation: no locale " + std::to_string(index) + " (there are " + std::to_string(locales.size()) +
                 "); the selection stays " + locales[static_cast<size_t>(selected_)].code);
    return false;
  }
  // Selecting the current locale again succeeds without calling the listeners.
  if (index == selected_) return true;
  // Stored before Notify, so that a listener looking up a text already gets the new locale.
  selected_ = index;
  Notify();
  return true;
}

int LocalisationSystem::AddListener(const Object* owner, Listener listener) {
  Entry e;
  e.id = nextId_++;
  // Kept apart from the owner's id, so that a listener without an owner is not taken for one whose
  // owner has died.
  e.hasOwner = owner != nullptr;
  if (owner) e.owner = owner->GetInstanceId();
  e.listener = std::move(listener);
  listeners_.push_back(std::move(e));
  return listeners_.back().id;
}

void LocalisationSystem::RemoveListener(int id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->id != id) continue;
    if (notifyDepth_ > 0) {
      it->removed = true;  // the list is being walked: drop it after the walk
      holes_ = true;
    } else {
      listeners_.erase(it);
    }
    return;
  }
}

// Entries whose owner is gone may stay in the list until the next change, so they are left out of
// the count here.
size_t LocalisationSystem::ListenerCount() const {
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) {
    return !e.removed && (!e.hasOwner || ObjectRegistry::Resolve(e.owner));
  }));
}

void LocalisationSystem::Notify() {
  const Locale locale = LocalizationSettings::AvailableLocales()[static_cast<size_t>(selected_)];
  // Suppose this walk is change 5 and its first listener selects another locale: changes_ becomes
  // 6, the inner walk calls the whole list, and back here 6 no longer equals 5, so the loop ends.
  const uint64_t change = ++changes_;
  ++notifyDepth_;
  const size_t count = listeners_.size();  // listeners added meanwhile wait for the next change
  // A listener that selects again starts a newer walk that tells everyone the
  // newer locale; this walk then stops, or later listeners would end on a stale one.
  for (size_t i = 0; i < count && changes_ == change; ++i) {
    Entry& e = listeners_[i];
    if (e.removed) continue;
    if (e.hasOwner && !ObjectRegistry::Resolve(e.owner)) {
      e.removed = true;
      holes_ = true;
      continue;
    }
    // Copy: the listener may add listeners, which can move the list.
    Listener call = e.listener;
    call(locale);
  }
  // Marked entries are erased only when the outermost walk ends, when no loop is indexing the list
  // any more.
  if (--notifyDepth_ == 0 && holes_) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.removed; }),
                     listeners_.end());
    holes_ = false;
  }
}

// Does not check the index; Find does that before calling.
const LocaleStringTables* LocalisationSystem::TablesOf(int index) {
  const size_t i = static_cast<size_t>(index);
  if (looked_[i]) return tables_[i];
  // Set before loading, so that a failed load is also remembered: it is logged once and not tried
  // again until ClearTables.
  looked_[i] = true;
  const Locale& locale = LocalizationSettings::AvailableLocales()[i];
  const std::string name = "locales/" + locale.code;
  Asset* asset = AssetDatabase::TryLoadAsset(name);
  // The cast gives null both for a missing asset and for one of another type; `asset` tells the
  // two apart in the message.
  tables_[i] = dynamic_cast<const LocaleStringTables*>(asset);
  if (!tables_[i]) {
    Log::Error("Localisation: no string tables for " + locale.name + " (" + name + (asset ? " is another kind of asset" : " is missing") +
               "); its texts fall back to English");
  } else if (!tables_[i]->locale().empty() && tables_[i]->locale() != locale.code) {
    // A mismatch only warns; the tables are used all the same.
    Log::Warning("Localisation: " + name + " says it holds locale \"" + tables_[i]->locale() + "\"");
  }
  return tables_[i];
}

const std::string* LocalisationSystem::Find(int index, std::string_view table, std::string_view entry) {
  if (index < 0 || static_cast<size_t>(index) >= tables_.size()) return nullptr;
  const LocaleStringTables* t = TablesOf(index);
  return t ? t->Find(table, entry) : nullptr;
}

void LocalisationSystem::ReportOnce(std::string_view table, std::string_view entry, const std::string& message) {
  // The key leaves out the locale, so a text reported for French stays quiet when German lacks it
  // too. The newline keeps the pairs "ab", "c" and "a", "bc" distinct.
  std::string key = std::string(table) + '\n' + std::string(entry);
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(std::move(key));
  Log::Warning(message);
}

std::string LocalisationSystem::Lookup(std::string_view table, std::string_view entry) {
  if (const std::string* s = Find(selected_, table, entry)) return *s;
  const std::string where = "entry \"" + std::string(entry) + "\" of table \"" + std::string(table) + "\"";
  // With English selected, the search above has already covered it.
  if (selected_ != kEnglish) {
    if (const std::string* s = Find(kEnglish, table, entry)) {
      ReportOnce(table, entry,
                 "Localisation: no " + where + " in " + LocalizationSettings::AvailableLocales()[static_cast<size_t>(selected_)].name +
                     "; using the English text");
      return *s;
    }
  }
  ReportOnce(table, entry, "Localisation: no " + where + " in any locale; showing the entry name");
  return std::string(entry);
}

// The reported texts are not forgotten, so a text still missing after a reload is not logged
// again.
void LocalisationSystem::ClearTables() {
  std::fill(tables_.begin(), tables_.end(), nullptr);
  std::fill(looked_.begin(), looked_.end(), false);
}

}  // namespace engine
