// EventSystem: the user interface's side of the pointer. The input module
// offers it every pointer event first (it is the UI router, see
// engine/input/ui_pointer_router.h); an event it consumes reaches no collider.
//
//   Down  over an element (UiRaycaster: the topmost raycast target): the
//         press is the UI's. Its receiver is the nearest object, from the
//         element up through its parents, with a component whose class
//         overrides OnPointerDown (or else OnPointerClick); it gets
//         OnPointerDown. An element that handles nothing (an opaque panel)
//         still takes the press, so what is behind it gets nothing.
//   Drag  of a UI press, once the pointer has moved dragThreshold pixels from
//         where it was pressed: OnDrag on the nearest object handling drags
//         (a scroll view around a button, say). When that is not the pressed
//         object, the pressed one gets OnPointerUp then and no click.
//   Up    of a UI press: OnPointerUp on the pressed object; then OnPointerClick
//         when the release is over an element whose click receiver is that
//         same object. A press of the world released over an element is
//         consumed too (the collider is released without a click).
//
// Events go to the enabled components of an active object in component
// order; one destroyed or deactivated by an earlier receiver gets no more.
// The event data names the pressed object (pointerPress), the drag receiver
// (pointerDrag) and the element under the pointer (pointerEnter).
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/vector.h"
#include "engine/input/ui_pointer_router.h"

namespace engine {
class Component;
class GameObject;
}

namespace engine::ui {

class UiSystem;

class EventSystem : public UiPointerRouter {
 public:
  explicit EventSystem(UiSystem& ui);

  /// The running engine's event system, or null before InstallUI.
  static EventSystem* Current();

  bool RoutePointerEvent(PointerEventType type, PointerEventData& event) override;

  /// Submits an object by code (a world-space button hit by a ray, a key press): a Button
  /// on it clicks, a Toggle flips, if they can be used. False when nothing on it took it.
  static bool Submit(GameObject* object);
  /// The element under a screen point (the object of the topmost raycast target), or null.
  GameObject* RaycastAt(Vector2 screen);
  /// Whether a UI element is under a screen point.
  bool IsPointerOverUi(Vector2 screen) { return RaycastAt(screen) != nullptr; }
  /// The object holding the current UI press, or null.
  GameObject* pressed() const { return press_.Get(); }

  /// Pixels the pointer must travel from the press before drags are delivered.
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

 private:
  bool Down(PointerEventData& e);
  bool Drag(PointerEventData& e);
  bool Up(PointerEventData& e);
  template <class F>
  void Deliver(GameObject* object, F&& call);

  UiSystem& ui_;
  Ref<GameObject> press_;
  Ref<GameObject> drag_;
  bool active_ = false;    ///< the current press is the UI's
  bool dragging_ = false;  ///< past the drag threshold
  bool handOver_ = false;  ///< the drag went to a scroll view other than the pressed object
  float dragThreshold_ = 10.0f;
  std::vector<Ref<Component>> scratch_;
};

}  // namespace engine::ui
