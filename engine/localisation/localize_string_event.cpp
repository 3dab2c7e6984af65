// Label binding to a string-table entry.
#include "engine/localisation/localize_string_event.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/localisation/localization_settings.h"
#include "engine/ui/text.h"

namespace engine {

// Writes the text of a string-table reference into a label and rewrites it when the selected
// locale changes. OnEnable registers a listener with LocalizationSettings and refreshes at once,
// and OnDisable removes it. All updates go through RefreshString, which hands the text to the
// label and then to the callback.
void LocalizeStringEvent::Reflect(TypeBuilder<LocalizeStringEvent>& t) {
  t.Field("stringReference", &LocalizeStringEvent::stringReference_)
      .Field("target", &LocalizeStringEvent::target_)
      .Method("RefreshString", &LocalizeStringEvent::RefreshString);
}

void LocalizeStringEvent::SetStringReference(LocalizedString reference) {
  stringReference_ = std::move(reference);
  // A new reference may be empty too, and then deserves its own warning.
  warnedEmpty_ = false;
  if (isActiveAndEnabled()) RefreshString();
}

ui::Text* LocalizeStringEvent::target() const {
  // A label set explicitly wins; otherwise the object is searched at each call, so a Text added
  // later is found.
  if (ui::Text* t = target_.Get()) return t;
  return gameObject() ? gameObject()->GetComponent<ui::Text>() : nullptr;
}

void LocalizeStringEvent::SetTarget(ui::Text* label) {
  target_ = Ref<ui::Text>(label);
  if (isActiveAndEnabled()) RefreshString();
}

void LocalizeStringEvent::RefreshString() {
  if (stringReference_.IsEmpty()) {
    if (!warnedEmpty_) {
      warnedEmpty_ = true;
      Log::Warning("LocalizeStringEvent on '" + name() + "' has no table and entry; the label is left as it is");
    }
    return;
  }
  ui::Text* label = target();
  // A callback alone is enough: the text is still fetched and passed to it without a label.
  if (!label && !onUpdateString) {
    if (!warnedNoLabel_) {
      warnedNoLabel_ = true;
      Log::Warning("LocalizeStringEvent on '" + name() + "' has no label to write");
    }
    return;
  }
  const std::string text = stringReference_.GetLocalizedString();
  if (label) label->SetText(text);
  if (onUpdateString) onUpdateString(text);
}

void LocalizeStringEvent::OnEnable() {
  // Listener ids start at 1, so 0 means not registered; the test prevents a second registration.
  if (listener_ == 0) {
    // The listener holds a Ref and resolves it at each call, so it does nothing once the component
    // is gone.
    const Ref<LocalizeStringEvent> self(this);
    listener_ = LocalizationSettings::AddSelectedLocaleChangedListener(this, [self](const Locale&) {
      if (LocalizeStringEvent* e = self.Get()) e->RefreshString();
    });
  }
  RefreshString();
}

void LocalizeStringEvent::OnDisable() {
  if (listener_ != 0) LocalizationSettings::RemoveSelectedLocaleChangedListener(listener_);
  // Back to 0, so that the next OnEnable registers again.
  listener_ = 0;
}

}  // namespace engine
