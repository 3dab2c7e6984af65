// Selectable: the base of controls the player presses (Button, Toggle,
// Scrollbar). It knows whether the control can be used now (its own
// interactable flag, the component enabled on an active object, and every
// canvas group above allowing interaction) and tints its target graphic:
// normal, pressed while held, disabled when it cannot be used. The tint is
// applied when the interface is drawn and never touches the graphic's own
// colour.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {

class Graphic;

enum class Transition { None, ColorTint };

class Selectable : public Component {
  ENGINE_OBJECT(Selectable)

 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  /// Interactable, enabled on an active object, and allowed by the canvas groups above it.
  bool IsInteractable() const;
  /// Held down by the pointer right now.
  bool isPressed() const { return pressed_; }
  /// Uses the control by code, as a tap would; false when it cannot be used now or has
  /// nothing to do on a submit (a scrollbar).
  virtual bool Submit() { return false; }

  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const Color& normalColor() const { return normalColor_; }
  const Color& pressedColor() const { return pressedColor_; }
  const Color& disabledColor() const { return disabledColor_; }
  void SetColors(const Color& normal, const Color& pressed, const Color& disabled);

  /// The tint the target graphic gets now.
  Color CurrentTint() const;
  /// Gives the target graphic its tint (the renderer calls this before drawing).
  void ApplyTint() const;

  /// Takes the first Graphic of the object as target when none is set.
  void Awake() override;
  /// A disabled control is not held.
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

  static void Reflect(TypeBuilder<Selectable>& t);

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
  Color normalColor_ = Color::White();
  Color pressedColor_{0.784f, 0.784f, 0.784f, 1.0f};
  Color disabledColor_{0.784f, 0.784f, 0.784f, 0.5f};
  bool pressed_ = false;
};

}  // namespace engine::ui

namespace engine {
template <class E>
struct EnumNames;
inline constexpr const char* kUiTransitionNames[] = {"None", "ColorTint"};
template <>
struct EnumNames<ui::Transition> {
  static constexpr const char* const* names = kUiTransitionNames;
  static constexpr int count = 2;
};
}  // namespace engine
