// LocaleStringTables: the texts of one locale, a data asset per locale at
// assets/locales/<code>.json, grouped in named tables:
//   {"type": "LocaleStringTables", "locale": "fr",
//    "tables": {"PanelRate": {"GOOD!": "BIEN !", "PERFECT!": "PARFAIT !"}}}
// Entries are looked up by table and entry name without allocating.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/asset.h"

namespace engine {

/// Hash and equality that let a std::string map be searched with a string_view.
struct TransparentStringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// entry name -> text, per table name.
struct StringTables {
  using Table = std::unordered_map<std::string, std::string, TransparentStringHash, std::equal_to<>>;
  std::unordered_map<std::string, Table, TransparentStringHash, std::equal_to<>> tables;
};

class LocaleStringTables : public Asset {
  ENGINE_OBJECT(LocaleStringTables)

 public:
  static void Reflect(TypeBuilder<LocaleStringTables>& t);

  /// The locale code the file says it holds ("" when it does not say).
  const std::string& locale() const { return locale_; }
  void SetLocale(std::string code) { locale_ = std::move(code); }

  /// The text of `entry` in `table`, or null when either is missing.
  const std::string* Find(std::string_view table, std::string_view entry) const;
  /// Adds or replaces one text (tests, generated tables).
  void SetEntry(std::string_view table, std::string_view entry, std::string text);
  size_t TableCount() const { return data_.tables.size(); }

 private:
  std::string locale_;
  StringTables data_;
};

}  // namespace engine
