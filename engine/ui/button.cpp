// Button clicks; see button.h.
#include "engine/ui/button.h"

#include "engine/core/field_codec.h"
#include "engine/input/pointer_event_data.h"

namespace engine::ui {

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Base<Selectable>();
  t.Field("onClick", &Button::onClick);
  t.Method("Submit", &Button::Submit);
}

bool Button::Submit() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEventData& event) {
  // Other buttons are dropped here, while the check that the control can be used is left to
  // Submit, so taps and code calls follow the same rule.
  if (event.button != 0) return;
  Submit();
}

}  // namespace engine::ui
