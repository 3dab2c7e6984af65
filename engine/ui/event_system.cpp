// Pointer routing to user-interface elements; see event_system.h.
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

enum EventMask : unsigned {
  kDown = kCallbackPointerDown,
  kUp = kCallbackPointerUp,
  kClick = kCallbackPointerClick,
  kDrag = kCallbackDrag,
};

/// Which pointer events a component's class handles (the callbacks it overrides).
unsigned Handles(const Component& c) { return c.GetType().callbacks & (kDown | kUp | kClick | kDrag); }

/// The nearest object from `from` up that has an enabled component handling one of `mask`.
GameObject* FindReceiver(GameObject* from, unsigned mask) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (const auto& c : go->components())
      if (c->IsAlive() && c->isActiveAndEnabled() && (Handles(*c) & mask)) return go;
  }
  return nullptr;
}

GameObject* HitObject(UiSystem& ui, Vector2 screen) {
  UiRaycastHit hit;
  if (!ui.Raycast(screen, hit)) return nullptr;
  return hit.graphic->gameObject();
}

}  // namespace

EventSystem::EventSystem(UiSystem& ui) : ui_(ui) { scratch_.reserve(16); }

EventSystem* EventSystem::Current() {
  UiSystem* ui = UiSystem::Current();
  return ui ? &ui->events() : nullptr;
}

GameObject* EventSystem::RaycastAt(Vector2 screen) { return HitObject(ui_, screen); }

template <class F>
void EventSystem::Deliver(GameObject* object, F&& call) {
  if (!object || !object->activeInHierarchy()) return;
  // Snapshot by handle: a receiver may add, remove or destroy components. Nested
  // deliveries stack on the same buffer.
  size_t start = scratch_.size();
  for (const auto& c : object->components()) scratch_.emplace_back(c.get());
  for (size_t i = start; i < scratch_.size(); ++i) {
    Component* c = scratch_[i].Get();
    if (!c || !c->isActiveAndEnabled() || !object->activeInHierarchy()) continue;
    call(*c);
  }
  scratch_.resize(start);
}

bool EventSystem::RoutePointerEvent(PointerEventType type, PointerEventData& event) {
  switch (type) {
    case PointerEventType::Down: return Down(event);
    case PointerEventType::Drag: return Drag(event);
    case PointerEventType::Up: return Up(event);
  }
  return false;
}

bool EventSystem::Down(PointerEventData& e) {
  active_ = false;
  dragging_ = false;
  handOver_ = false;
  press_ = nullptr;
  drag_ = nullptr;
  GameObject* hit = HitObject(ui_, e.position);
  if (!hit) return false;
  active_ = true;
  GameObject* receiver = FindReceiver(hit, kDown);
  if (!receiver) receiver = FindReceiver(hit, kClick);
  press_ = receiver;
  drag_ = FindReceiver(hit, kDrag);
  e.pointerEnter = hit;
  e.pointerPress = receiver;
  e.pointerDrag = drag_.Get();
  Deliver(receiver, [&](Component& c) { c.OnPointerDown(e); });
  return true;
}

bool EventSystem::Drag(PointerEventData& e) {
  if (!active_) return false;
  e.pointerEnter = HitObject(ui_, e.position);
  if (!dragging_ && (e.position - e.pressPosition).SqrMagnitude() >= dragThreshold_ * dragThreshold_) {
    dragging_ = true;
    GameObject* pressed = press_.Get();
    if (drag_.Get() && pressed && drag_.Get() != pressed) {
      // The drag belongs to a scroll view around the pressed control: the press ends, no
      // click, and the view takes the drag from where the press began.
      Deliver(pressed, [&](Component& c) { c.OnPointerUp(e); });
      press_ = nullptr;
      e.pointerPress = nullptr;
      e.eligibleForClick = false;
      handOver_ = true;
      Deliver(drag_.Get(), [&](Component& c) {
        if (auto* s = dynamic_cast<ScrollRect*>(&c)) s->BeginDrag(e);
      });
    }
  }
  if (dragging_) Deliver(drag_.Get(), [&](Component& c) { c.OnDrag(e); });
  return true;
}

bool EventSystem::Up(PointerEventData& e) {
  // A press of the world released over an element: the element is in the way, so the
  // world gets its release but no click (nothing on the UI side gets anything).
  if (!active_) return HitObject(ui_, e.position) != nullptr;
  active_ = false;
  GameObject* hit = HitObject(ui_, e.position);
  e.pointerEnter = hit;
  GameObject* pressed = press_.Get();
  if (handOver_)
    Deliver(drag_.Get(), [&](Component& c) {
      if (auto* s = dynamic_cast<ScrollRect*>(&c)) s->EndDrag(e);
    });
  Deliver(pressed, [&](Component& c) { c.OnPointerUp(e); });
  if (pressed && e.eligibleForClick && hit && FindReceiver(hit, kClick) == pressed && pressed->activeInHierarchy())
    Deliver(pressed, [&](Component& c) { c.OnPointerClick(e); });
  press_ = nullptr;
  drag_ = nullptr;
  dragging_ = false;
  handOver_ = false;
  return true;
}

bool EventSystem::Submit(GameObject* object) {
  if (!object || !object->IsAlive() || !object->activeInHierarchy()) return false;
  // By handle: a click may add or remove components of the object.
  std::vector<Ref<Selectable>> controls;
  for (const auto& c : object->components())
    if (auto* s = dynamic_cast<Selectable*>(c.get())) controls.emplace_back(s);
  bool taken = false;
  for (const Ref<Selectable>& ref : controls) {
    Selectable* s = ref.Get();
    if (s && s->isActiveAndEnabled()) taken = s->Submit() || taken;
  }
  return taken;
}

}  // namespace engine::ui
