// Control state and tint; see selectable.h.
#include "engine/ui/selectable.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Tracks whether a control is held and derives its tint from that and from whether it can be used.
// The pointer handlers only flip the pressed flag; CurrentTint works the colour out afresh
// whenever ApplyTint runs, so a changed flag, colour or canvas group shows at the next call.
void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable_);
  t.Field("transition", &Selectable::transition_);
  t.Field("targetGraphic", &Selectable::targetGraphic_);
  t.Field("normalColor", &Selectable::normalColor_);
  t.Field("pressedColor", &Selectable::pressedColor_);
  t.Field("disabledColor", &Selectable::disabledColor_);
}

Graphic* Selectable::targetGraphic() const { return targetGraphic_.Get(); }
void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void Selectable::SetColors(const Color& normal, const Color& pressed, const Color& disabled) {
  normalColor_ = normal;
  pressedColor_ = pressed;
  disabledColor_ = disabled;
}

Color Selectable::CurrentTint() const {
  if (transition_ == Transition::None) return Color::White();
  // Tested before the pressed flag, so a control that becomes unusable while held shows the
  // disabled colour.
  if (!IsInteractable()) return disabledColor_;
  return pressed_ ? pressedColor_ : normalColor_;
}

void Selectable::ApplyTint() const {
  if (Graphic* g = targetGraphic_.Get()) g->SetTransitionTint(CurrentTint());
}

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Cleared before the tint is applied, so the pressed colour cannot stay on the graphic.
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& event) {
  if (event.button != 0) return;
  pressed_ = true;
}

// Interactability is not checked, so a control disabled during a press is still released.
void Selectable::OnPointerUp(const PointerEventData& event) {
  if (event.button != 0) return;
  pressed_ = false;
}

}  // namespace engine::ui
