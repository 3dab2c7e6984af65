// String tables: loading and lookup.
#include "engine/localisation/locale_string_tables.h"

#include "engine/core/field_codec.h"

namespace engine {

/// {"table": {"entry": "text", ...}, ...}; a value that is not a string is reported and skipped.
template <>
struct FieldCodec<StringTables> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, StringTables& out, LoadContext& ctx) {
    if (!v.is_object()) {
      ctx.Error("expected an object of tables");
      return false;
    }
    bool ok = true;
    // ctx.field is rewritten during the loop so that an error names the exact spot: with the field
    // "tables", a bad text is reported at "tables.PanelRate.GOOD!". The saved name is put back
    // before returning.
    const std::string field = ctx.field;
    for (auto table = v.begin(); table != v.end(); ++table) {
      ctx.field = field + "." + table.key();
      if (!table.value().is_object()) {
        ctx.Error("a table is an object of entries");
        ok = false;
        continue;
      }
      // Creates the table even when it turns out to have no usable entry, so an empty object still
      // counts in TableCount.
      StringTables::Table& entries = out.tables[table.key()];
      for (auto entry = table.value().begin(); entry != table.value().end(); ++entry) {
        if (!entry.value().is_string()) {
          ctx.field = field + "." + table.key() + "." + entry.key();
          ctx.Error("an entry's text must be a string");
          // The load will return false, but the loop goes on: one pass reports every bad entry and
          // keeps the good ones.
          ok = false;
          continue;
        }
        entries[entry.key()] = entry.value().get<std::string>();
      }
    }
    ctx.field = field;
    return ok;
  }
};

void LocaleStringTables::Reflect(TypeBuilder<LocaleStringTables>& t) {
  t.Field("locale", &LocaleStringTables::locale_).Field("tables", &LocaleStringTables::data_);
}

// Searches with the views directly, building no strings. The pointer refers to text inside the
// map, so it must not outlive this asset.
const std::string* LocaleStringTables::Find(std::string_view table, std::string_view entry) const {
  auto t = data_.tables.find(table);
  if (t == data_.tables.end()) return nullptr;
  auto e = t->second.find(entry);
  return e == t->second.end() ? nullptr : &e->second;
}

void LocaleStringTables::SetEntry(std::string_view table, std::string_view entry, std::string text) {
  // Indexing needs real string keys, so both names are copied here; a missing table is created.
  data_.tables[std::string(table)][std::string(entry)] = std::move(text);
}

}  // namespace engine
