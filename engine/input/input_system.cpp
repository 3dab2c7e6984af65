// InputSystem: the raw event queue, the frame state and the pointer events;
// see input_system.h.
#include "engine/input/input_system.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/window.h"

namespace engine {
namespace {

/// SDL's button numbers to ours (0 left, 1 right, 2 middle); -1 for the others.
int ButtonFromSdl(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

UiPointerRouter*& InputSystem::uiRouterSlot() {
  static UiPointerRouter* router = nullptr;
  return router;
}

InputSystem::InputSystem() {
  scheduled_.reserve(64);
  due_.reserve(64);
  current_ = this;
  listenerId_ = Window::AddEventListener([this](const SDL_Event& e) { HandleSdlEvent(e); });
}

InputSystem::~InputSystem() {
  Window::RemoveEventListener(listenerId_);
  if (current_ == this) current_ = nullptr;
  // The router belongs to a module of this engine; a later engine installs its own.
  uiRouterSlot() = nullptr;
}

void InputSystem::Queue(const RawEvent& event, int frame) {
  if (event.kind != RawEvent::Kind::Move && !Valid(event.button)) {
    Log::Warning("Input: button " + std::to_string(event.button) + " is not a pointer button (0 to 2); ignored");
    return;
  }
  scheduled_.push_back({frame == kNextFrame ? Time::frameCount() + 1 : frame, event});
}

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = ButtonFromSdl(e.button.button);
      if (button < 0) return;
      RawEvent raw;
      raw.kind = e.type == SDL_MOUSEBUTTONDOWN ? RawEvent::Kind::Press : RawEvent::Kind::Release;
      raw.position = Window::ToScreenPoint(e.button.x, e.button.y);
      raw.button = button;
      Queue(raw, Time::frameCount());  // read at frame start: played by this frame's input pass
      break;
    }
    case SDL_MOUSEMOTION: {
      RawEvent raw;
      raw.position = Window::ToScreenPoint(e.motion.x, e.motion.y);
      Queue(raw, Time::frameCount());
      break;
    }
    case SDL_WINDOWEVENT:
      // A press cannot outlive the focus (a call coming in mid-swipe): end it where it was.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Events not yet played count: the press may be queued, and so may moves after it.
        Vector2 last = position_;
        std::array<bool, kButtons> pressedNow = held_;
        for (const Scheduled& s : scheduled_) {
          last = s.event.position;
          if (s.event.kind != RawEvent::Kind::Move) pressedNow[s.event.button] = s.event.kind == RawEvent::Kind::Press;
        }
        for (int b = 0; b < kButtons; ++b)
          if (pressedNow[b]) Queue({RawEvent::Kind::Release, last, b}, Time::frameCount());
      }
      break;
    default:
      break;
  }
}

void InputSystem::TakeDueEvents() {
  due_.clear();
  const int frame = Time::frameCount();
  auto keep = scheduled_.begin();
  for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
    if (it->frame <= frame) {
      due_.push_back(it->event);
    } else {
      *keep++ = *it;
    }
  }
  scheduled_.erase(keep, scheduled_.end());
}

void InputSystem::OnInput() {
  down_.fill(false);
  up_.fill(false);
  frameStartPosition_ = position_;
  TakeDueEvents();
  for (const RawEvent& e : due_) Play(e);
  FlushDrag();
}

void InputSystem::Play(const RawEvent& e) {
  switch (e.kind) {
    case RawEvent::Kind::Move:
      position_ = e.position;
      if (held_[0]) dragPending_ = true;
      break;
    case RawEvent::Kind::Press:
      Press(e.position, e.button);
      break;
    case RawEvent::Kind::Release:
      Release(e.position, e.button);
      break;
  }
}

void InputSystem::Press(Vector2 p, int button) {
  FlushDrag();
  if (held_[button]) Release(position_, button);  // a press whose release was lost ends first
  position_ = p;
  held_[button] = true;
  down_[button] = true;
  if (button != 0) return;
  PointerEventData& e = pointer_;
  e.button = 0;
  e.position = p;
  e.pressPosition = p;
  e.delta = {};
  e.dragging = false;
  e.eligibleForClick = true;
  e.pointerPress = nullptr;
  e.pointerDrag = nullptr;
  e.pointerEnter = nullptr;
  e.worldPosition = {};
  routedPosition_ = p;
  Route(PointerEventType::Down);
}

void InputSystem::Release(Vector2 p, int button) {
  if (!held_[button]) return;  // a release without its press (it began before this engine, or was dropped)
  if (button == 0) {
    position_ = p;
    if (!(p == routedPosition_)) dragPending_ = true;
    FlushDrag();
  }
  position_ = p;
  held_[button] = false;
  up_[button] = true;
  if (button != 0) return;
  PointerEventData& e = pointer_;
  e.delta = {};
  e.position = p;
  const float now = Time::unscaledTime();
  e.clickCount = e.clickTime >= 0.0f && now - e.clickTime <= PointerEventData::kMultiClickSeconds ? e.clickCount + 1 : 1;
  e.clickTime = now;
  Route(PointerEventType::Up);
}

void InputSystem::FlushDrag() {
  if (!dragPending_) return;
  dragPending_ = false;
  if (!held_[0] || position_ == routedPosition_) return;
  PointerEventData& e = pointer_;
  e.delta = position_ - routedPosition_;
  e.position = position_;
  e.dragging = true;
  routedPosition_ = position_;
  Route(PointerEventType::Drag);
}

void InputSystem::Route(PointerEventType type) {
  PointerEventData& e = pointer_;
  e.used = false;
  UiPointerRouter* ui = uiRouterSlot();
  const bool consumed = ui && ui->RoutePointerEvent(type, e);
  switch (type) {
    case PointerEventType::Down:
      if (!consumed) colliders_.Down(e);
      break;
    case PointerEventType::Drag:
      if (!consumed) colliders_.Drag(e);
      break;
    case PointerEventType::Up:
      colliders_.Up(e, consumed);
      break;
  }
}

void InputSystem::OnSceneUnloaded() { colliders_.Cancel(); }

}  // namespace engine
