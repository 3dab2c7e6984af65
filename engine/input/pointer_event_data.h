// PointerEventData: what a pointer event tells its receivers (user-interface
// elements through the UI router, and the objects of colliders under the
// pointer). One instance lives per pointer: it is reset at each press, and
// kept through the drags and the release of that press, so receivers can
// read where the press began. Positions are screen pixels with the origin at
// the bottom left, y up.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"

namespace engine {

struct PointerEventData {
  /// -1 for the left mouse button or the first finger: the game's one pointer.
  int pointerId = -1;
  /// 0 left (the finger), 1 right, 2 middle.
  int button = 0;
  /// Where the pointer is now.
  Vector2 position;
  /// Movement since the previous event of this press (zero at the press).
  Vector2 delta;
  /// Where the press began.
  Vector2 pressPosition;
  /// The pointer has moved since the press.
  bool dragging = false;
  /// The press may still end in a click (every press starts eligible).
  bool eligibleForClick = false;
  /// Clicks in a row, each within kMultiClickSeconds of the one before (set at release).
  int clickCount = 0;
  /// Unscaled time of the last click.
  float clickTime = -1.0f;
  /// The object that took the press: a UI element (set by the UI router) or a collider's object.
  Ref<GameObject> pointerPress;
  /// The object that receives the drags of this press.
  Ref<GameObject> pointerDrag;
  /// The object under the pointer at the latest event (as the collider ray found it).
  Ref<GameObject> pointerEnter;
  /// Where the camera ray hit the collider under the pointer (collider events only).
  Vector3 worldPosition;
  /// Set by a receiver that handled the event (informational; routing does not read it).
  bool used = false;

  static constexpr float kMultiClickSeconds = 0.3f;

  void Use() { used = true; }
};

}  // namespace engine
