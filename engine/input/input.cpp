// Input: reads the frame state of the running engine's InputSystem; and InstallInput.
#include "engine/input/input.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Gives pointer() something to return by reference when no input system runs; being static, it
// outlives the call.
const PointerEventData& NoPointer() {
  static const PointerEventData none;
  return none;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->buttonDown(button);
}

bool Input::GetMouseButton(int button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->buttonHeld(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->buttonUp(button);
}

Vector3 Input::mousePosition() {
  const InputSystem* s = InputSystem::Current();
  if (!s) return {};
  Vector2 p = s->position();
  return {p.x, p.y, 0.0f};
}

int Input::touchCount() {
  const InputSystem* s = InputSystem::Current();
  // The frame of the release still counts as a touch, so that GetTouch can report Ended; a tap
  // pressed and released within one frame also counts 1.
  return s && (s->buttonHeld(0) || s->buttonUp(0)) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* s = InputSystem::Current();
  // touchCount() is 0 without an input system, so past this check `s` is not null.
  if (index != 0 || touchCount() == 0) {
    Log::Warning("Input.GetTouch: there is no touch " + std::to_string(index) + " (touchCount is " +
                 std::to_string(touchCount()) + ")");
    return {};
  }
  Touch t;
  t.position = s->position();
  t.deltaPosition = s->frameDelta();
  // Ended wins over Began: a press and release in one frame set both flags, and that touch reports
  // Ended without a Began.
  if (s->buttonDown(0) && !s->buttonUp(0)) {
    t.phase = TouchPhase::Began;
  } else if (s->buttonUp(0)) {
    t.phase = TouchPhase::Ended;
  } else {
    t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  t.tapCount = s->pointer().clickCount;
  return t;
}

const PointerEventData& Input::pointer() {
  const InputSystem* s = InputSystem::Current();
  return s ? s->pointer() : NoPointer();
}

// The slot is static, not part of an InputSystem instance, so a router can be set before one
// exists.
void Input::SetUiRouter(UiPointerRouter* router) { InputSystem::uiRouterSlot() = router; }

UiPointerRouter* Input::uiRouter() { return InputSystem::uiRouterSlot(); }

void InstallInput(Engine& engine) {
  // Calling this twice adds nothing; a second InputSystem would also listen to the window and
  // replace the current one.
  if (!engine.GetSystem<InputSystem>()) engine.AddSystem<InputSystem>();
}

}  // namespace engine
