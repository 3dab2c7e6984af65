// LocalizeStringEvent: keeps a label showing one text of the string tables.
// It writes the text of `stringReference` for the selected locale into its
// `target` label (by default the Text on its own object) when it is enabled
// and whenever the selected locale changes while it is enabled. A disabled
// one misses changes and catches up when enabled again.
//
// In data files:
//   {"type": "LocalizeStringEvent", "stringReference": {"table": "Demo", "entry": "Play"}}
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/localisation/localized_string.h"

namespace engine {
namespace ui {
class Text;
}

class LocalizeStringEvent : public Component {
  ENGINE_OBJECT(LocalizeStringEvent)

 public:
  static void Reflect(TypeBuilder<LocalizeStringEvent>& t);

  const LocalizedString& stringReference() const { return stringReference_; }
  /// Points at another text; an enabled component shows it at once.
  void SetStringReference(LocalizedString reference);
  void SetEntry(std::string table, std::string entry) { SetStringReference({std::move(table), std::move(entry)}); }
  /// The label written; null means the Text on this object.
  ui::Text* target() const;
  void SetTarget(ui::Text* label);

  /// Writes the current text into the label now.
  void RefreshString();
  /// Also called with every text written (after the label got it).
  std::function<void(const std::string&)> onUpdateString;

  /// Shows the text and follows the locale from now on.
  void OnEnable() override;
  /// Stops following the locale.
  void OnDisable() override;

 private:
  LocalizedString stringReference_;
  Ref<ui::Text> target_;
  int listener_ = 0;
  bool warnedEmpty_ = false;
  bool warnedNoLabel_ = false;
};

}  // namespace engine
