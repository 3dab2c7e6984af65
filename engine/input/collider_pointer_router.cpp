// ColliderPointerRouter: the camera ray and the callbacks; see the header.
#include "engine/input/collider_pointer_router.h"

#include "engine/core/game_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"

namespace engine {

// The mask is the complement of the one ignored layer, so it keeps each other layer's bit set
// until SetLayerMask replaces it.
ColliderPointerRouter::ColliderPointerRouter() : layerMask_(~LayerMask::Of(kIgnoreRaycastLayer)) {
  scratch_.reserve(16);
}

GameObject* ColliderPointerRouter::pressed() const { return pressedObject_.Get(); }

// On false the callers leave `hit` unread, so it carries meaning only after a hit.
bool ColliderPointerRouter::HitUnder(Vector2 screen, RaycastHit& hit) const {
  // Without physics or a camera nothing in the world can be pointed at; that is no error.
  Camera* camera = Camera::main();
  if (!camera || !PhysicsSystem::Current()) return false;
  return Physics::Raycast(camera->ScreenPointToRay(screen), hit, Physics::kInfinity, layerMask_);
}

template <class F>
void ColliderPointerRouter::Deliver(GameObject* object, F&& call) {
  // Snapshot first: a callback may add, remove or destroy components.
  scratch_.clear();
  // Components are held as Refs, not raw pointers, so that one destroyed by an earlier callback
  // reads as null below. One added meanwhile is not in the list and waits for the next Deliver.
  for (const auto& c : object->components()) scratch_.emplace_back(c.get());
  for (const Ref<Component>& ref : scratch_) {
    Component* c = ref.Get();
    // Checked right before each call, since an earlier callback may have disabled this component
    // or deactivated its object.
    if (c && c->isActiveAndEnabled()) call(*c);
  }
}

void ColliderPointerRouter::Down(PointerEventData& event) {
  // Drops any earlier press without callbacks, so after a miss nothing is pressed and the
  // following Drag and Up deliver nothing.
  Cancel();
  RaycastHit hit;
  if (!HitUnder(event.position, hit)) {
    event.pointerEnter = nullptr;
    return;
  }
  GameObject* object = hit.gameObject;
  pressedObject_ = object;
  pressedCollider_ = hit.collider;
  event.pointerEnter = object;
  event.pointerPress = object;
  event.pointerDrag = object;
  event.worldPosition = hit.point;
  Deliver(object, [](Component& c) { c.OnMouseDown(); });
  // Read again through the Ref: OnMouseDown may have destroyed the object or cancelled the press,
  // and then OnPointerDown is not sent.
  if (GameObject* still = pressedObject_.Get()) Deliver(still, [&](Component& c) { c.OnPointerDown(event); });
}

void ColliderPointerRouter::Drag(PointerEventData& event) {
  if (GameObject* object = pressedObject_.Get()) Deliver(object, [&](Component& c) { c.OnDrag(event); });
}

void ColliderPointerRouter::Up(PointerEventData& event, bool consumedByUi) {
  GameObject* object = pressedObject_.Get();
  Ref<Collider> pressedCollider = pressedCollider_;
  Ref<GameObject> pressedRef = pressedObject_;
  // The press is closed before any callback runs, so pressed() is already null inside them; the
  // local copies taken above carry the rest of the release.
  Cancel();
  if (!object) return;
  bool sameCollider = false;
  if (!consumedByUi) {
    // Hit-test before the callbacks, so that what they move cannot change whether this was a click.
    RaycastHit hit;
    if (HitUnder(event.position, hit)) {
      event.pointerEnter = hit.gameObject;
      event.worldPosition = hit.point;
      // Compares colliders, not objects: pressing one collider and releasing over another of the
      // same object is no click.
      sameCollider = pressedCollider.Get() == hit.collider;
    } else {
      event.pointerEnter = nullptr;
    }
  }
  Deliver(object, [](Component& c) { c.OnMouseUp(); });
  if (GameObject* still = pressedRef.Get()) Deliver(still, [&](Component& c) { c.OnPointerUp(event); });
  // Still false when the UI consumed the release or the ray hit nothing.
  if (!sameCollider) return;
  if (GameObject* still = pressedRef.Get()) Deliver(still, [&](Component& c) { c.OnPointerClick(event); });
}

void ColliderPointerRouter::Cancel() {
  pressedObject_ = nullptr;
  pressedCollider_ = nullptr;
}

}  // namespace engine
