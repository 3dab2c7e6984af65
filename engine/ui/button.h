// Button: a control that raises onClick when tapped (pressed and released
// over it) or submitted by code, while it can be used (see Selectable).
// onClick calls the scene's bindings (object + method name + argument) and
// then the listeners code added.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable {
  ENGINE_OBJECT(Button)

 public:
  /// Raised by a tap or Submit.
  UiEvent<> onClick;

  /// Clicks the button by code, as a tap would; false (nothing happens) when it cannot be used now.
  bool Submit() override;

  /// A tap with the main button clicks.
  void OnPointerClick(const PointerEventData& event) override;

  static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine::ui
