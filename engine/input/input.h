// The input module in one include, and Input, the static face of the pointer
// that game code reads.
//
// The game has one pointer: the left mouse button on a desktop, the first
// finger on a phone (SDL turns it into mouse events). Positions are screen
// pixels with the origin at the bottom left and y up, in the same space as
// Camera::ScreenPointToRay. The state below is that of the current frame,
// updated in the input pass (after the fixed steps, before Update), so
// Update, routines, LateUpdate and later read this frame's events and
// FixedUpdate reads the previous frame's.
//
// Pointer events (press, drag, release, click) go first to the UI router and
// then to the objects of colliders under the pointer: see input_system.h and
// collider_pointer_router.h.
//
// InstallInput(engine) adds the InputSystem, which listens to the window's
// SDL events. Tests drive the same path with a ScriptedPointer.
#pragma once

#include "engine/core/vector.h"
#include "engine/input/collider_pointer_router.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_event_data.h"
#include "engine/input/scripted_pointer.h"
#include "engine/input/touch.h"
#include "engine/input/ui_pointer_router.h"

namespace engine {

class Engine;

class Input {
 public:
  /// The button (0 left / finger, 1 right, 2 middle) went down during this frame.
  static bool GetMouseButtonDown(int button);
  /// The button is held at the end of this frame's input pass.
  static bool GetMouseButton(int button);
  /// The button went up during this frame.
  static bool GetMouseButtonUp(int button);
  /// The pointer's position in screen pixels (origin bottom left, z = 0).
  static Vector3 mousePosition();
  /// Fingers on the screen: 1 while the pointer is held and in the frame it lifts, else 0.
  static int touchCount();
  /// Finger `index` (only 0 exists); a default touch, with a warning, for any other index.
  static Touch GetTouch(int index);
  /// The event data of the pointer's current or last press.
  static const PointerEventData& pointer();

  /// Sets the UI router that sees every pointer event first (null: none). The router's
  /// owner clears it when it goes away; an engine's end clears it too. Calls before or
  /// after InstallInput both work.
  static void SetUiRouter(UiPointerRouter* router);
  static UiPointerRouter* uiRouter();
};

void InstallInput(Engine& engine);

}  // namespace engine
