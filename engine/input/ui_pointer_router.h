// UiPointerRouter: the hook through which the user-interface event system
// sees every pointer event before the world does. The input module offers
// each event to the router set with Input::SetUiRouter; when the router
// says it consumed the event, the input module sends that event to no
// collider. The router does its own hit testing (screen canvases, world
// canvases) and delivers to its own elements.
#pragma once

namespace engine {

struct PointerEventData;

/// The three pointer events, in the order one press produces them.
enum class PointerEventType {
  Down,  ///< the press began
  Drag,  ///< the pointer moved while pressed (once per frame in which it moved)
  Up,    ///< the press ended
};

class UiPointerRouter {
 public:
  virtual ~UiPointerRouter() = default;
  /// Offered every event of the pointer; true when the UI consumed it. The router may
  /// fill pointerPress / pointerDrag / pointerEnter of `event` for its own elements.
  virtual bool RoutePointerEvent(PointerEventType type, PointerEventData& event) = 0;
};

}  // namespace engine
