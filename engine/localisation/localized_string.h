// LocalizedString: a reference to one text of the string tables, by table
// and entry name, as authored in data files: {"table": "PanelRate", "entry": "GOOD!"}.
#pragma once

#include <string>

#include "engine/core/type_info.h"

namespace engine {

struct LocalizedString {
  ENGINE_STRUCT(LocalizedString)
  static void Reflect(TypeBuilder<LocalizedString>& t);

  std::string table;
  std::string entry;

  bool IsEmpty() const { return table.empty() || entry.empty(); }
  /// The text for the selected locale (English when that locale lacks it); "" when empty.
  std::string GetLocalizedString() const;
};

}  // namespace engine
