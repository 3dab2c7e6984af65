// ColliderPointerRouter: pointer events that the UI did not consume, sent to
// the object of the collider under the pointer, found by a ray from the main
// camera through the pointer (Physics::Raycast, nearest hit, every layer but
// layer 2 "Ignore Raycast", triggers never hit).
//
//   Down  over a collider: that object is pressed; its components get
//         OnMouseDown() and then OnPointerDown(event).
//   Drag  while an object is pressed: OnDrag(event) on it, wherever the pointer is.
//   Up    while an object is pressed: OnMouseUp() and OnPointerUp(event) on it,
//         wherever the pointer is; then, when the ray at the release hits the
//         same collider again, OnPointerClick(event).
//
// Callbacks go to the enabled components of an active object, in component
// order, each callback kind to all of them before the next kind; an object
// destroyed or deactivated by one of them gets no more. A component should
// override one family (OnMouse* or OnPointer*), not both.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"

namespace engine {

class Collider;
class GameObject;
struct PointerEventData;
struct RaycastHit;

class ColliderPointerRouter {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;

  ColliderPointerRouter();

  void Down(PointerEventData& event);
  void Drag(PointerEventData& event);
  /// `consumedByUi`: the release still closes the press (OnMouseUp, OnPointerUp) so that
  /// no object stays pressed, but it is no click.
  void Up(PointerEventData& event, bool consumedByUi);
  /// Forgets the press without callbacks (its scene went away).
  void Cancel();

  /// The pressed object, or null.
  GameObject* pressed() const;
  /// Layers the pointer ray tests (all but Ignore Raycast by default).
  int layerMask() const { return layerMask_; }
  void SetLayerMask(int mask) { layerMask_ = mask; }

 private:
  /// The collider under `screen`, through the main camera; false without a camera or a hit.
  bool HitUnder(Vector2 screen, RaycastHit& hit) const;
  template <class F>
  void Deliver(GameObject* object, F&& call);

  Ref<GameObject> pressedObject_;
  Ref<Collider> pressedCollider_;
  std::vector<Ref<Component>> scratch_;
  int layerMask_;
};

}  // namespace engine
