// Demo scene components.
#include "game/demo/demo_components.h"

#include "engine/core/field_codec.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

using namespace engine;

namespace demo {

void DemoSpinner::Reflect(TypeBuilder<DemoSpinner>& t) { t.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond); }

// Scaled by frame time, so the turn rate does not depend on the frame rate: 45 degrees per second
// over a 0.02 s frame turns 0.9 degrees.
void DemoSpinner::Update() { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }

void DemoHeartbeat::Reflect(TypeBuilder<DemoHeartbeat>& t) { t.Field("interval", &DemoHeartbeat::interval); }

void DemoHeartbeat::Start() { StartCoroutine(Beat()); }

Routine DemoHeartbeat::Beat() {
  // The loop has no exit of its own. The wait comes first, so beat 1 is logged one interval after
  // the routine starts.
  for (int beat = 1;; ++beat) {
    co_await WaitForSeconds(interval);
    Log::Info("Demo: beat " + std::to_string(beat) + ", frame " + std::to_string(Time::frameCount()));
  }
}

void DemoDraggable::Reflect(TypeBuilder<DemoDraggable>& t) { t.Field("height", &DemoDraggable::height); }

void DemoDraggable::OnMouseDown() {
  dragging_ = true;
  Log::Info("Demo: picked up " + gameObject()->name());
}

void DemoDraggable::OnMouseUp() { dragging_ = false; }

void DemoDraggable::Update() {
  if (!dragging_) return;
  // Polling the button ends the drag even when no OnMouseUp arrives.
  if (!Input::GetMouseButton(0)) {
    dragging_ = false;
    return;
  }
  Camera* camera = Camera::main();
  if (!camera) return;
  Ray ray = camera->ScreenPointToRay(Input::mousePosition());
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::fabs(ray.direction.y) < 1e-4f) return;
  // Where the ray meets the plane y = height: from y 10.5 with direction y -0.5 and height 0.5 the
  // distance is 20.
  float distance = (height - ray.origin.y) / ray.direction.y;
  if (distance <= 0.0f) return;
  Vector3 p = ray.GetPoint(distance);
  // The object keeps its own y; height only places the plane the pointer is projected on.
  transform().SetPosition({p.x, transform().position().y, p.z});
}


}  // namespace demo

using demo::DemoDraggable;
using demo::DemoHeartbeat;
using demo::DemoSpinner;
ENGINE_REGISTER_TYPE(DemoSpinner);
ENGINE_REGISTER_TYPE(DemoHeartbeat);
ENGINE_REGISTER_TYPE(DemoDraggable);
