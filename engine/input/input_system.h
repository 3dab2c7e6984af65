// InputSystem: the engine system that owns the pointer. Raw pointer events
// come from the window (SDL mouse events, which on a phone SDL makes from
// the first finger) or from a ScriptedPointer, and wait in a queue. Once per
// frame, in OnInput (after the fixed steps, before Update), the queue is
// played in arrival order:
//   - the raw state that Input reports for this frame is updated (buttons
//     down, held and up; position);
//   - the left button becomes pointer events: Down at a press, Drag when the
//     pointer moved while pressed (moves between two button events merge
//     into one Drag), Up at the release;
//   - each pointer event is offered to the UI router first (Input::SetUiRouter);
//     what it does not consume goes to the ColliderPointerRouter.
// A press and its release in the same frame are both seen (down and up true).
// Losing the window's focus ends a held press where the pointer last was.
#pragma once

#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/vector.h"
#include "engine/input/collider_pointer_router.h"
#include "engine/input/pointer_event_data.h"
#include "engine/input/touch.h"
#include "engine/input/ui_pointer_router.h"

union SDL_Event;

namespace engine {

class InputSystem : public EngineSystem {
 public:
  static constexpr int kButtons = 3;
  /// Frame value meaning "the next input pass".
  static constexpr int kNextFrame = -1;

  /// A raw event in screen pixels (origin bottom left).
  struct RawEvent {
    enum class Kind { Press, Release, Move };
    Kind kind = Kind::Move;
    Vector2 position;
    int button = 0;
  };

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// The input system of the running engine, or null.
  static InputSystem* Current() { return current_; }

  void OnInput() override;
  /// A scene load ends any open press without events (its objects are gone).
  void OnSceneUnloaded() override;

  /// Queues a raw event for the input pass of `frame` (Time::frameCount() during that
  /// frame), or of the next frame. Events of one frame play in the order queued.
  void Queue(const RawEvent& event, int frame = kNextFrame);
  /// Plays one SDL event as the window delivers it (mouse, focus loss).
  void HandleSdlEvent(const SDL_Event& event);

  // --- State for this frame (read through Input) ---------------------------------
  bool buttonDown(int b) const { return Valid(b) && down_[b]; }
  bool buttonHeld(int b) const { return Valid(b) && held_[b]; }
  bool buttonUp(int b) const { return Valid(b) && up_[b]; }
  Vector2 position() const { return position_; }
  /// Movement of the pointer during this frame.
  Vector2 frameDelta() const { return position_ - frameStartPosition_; }
  /// The pointer's event data (the current or last press).
  const PointerEventData& pointer() const { return pointer_; }
  ColliderPointerRouter& colliders() { return colliders_; }

  /// Where the UI router lives (see Input::SetUiRouter).
  static UiPointerRouter*& uiRouterSlot();

 private:
  static bool Valid(int b) { return b >= 0 && b < kButtons; }
  void TakeDueEvents();
  void Play(const RawEvent& e);
  void Press(Vector2 p, int button);
  void Release(Vector2 p, int button);
  void FlushDrag();
  void Route(PointerEventType type);

  static inline InputSystem* current_ = nullptr;

  struct Scheduled {
    int frame;
    RawEvent event;
  };
  std::vector<Scheduled> scheduled_;  ///< in the order queued
  std::vector<RawEvent> due_;         ///< this pass, reused every frame
  std::array<bool, kButtons> down_{};
  std::array<bool, kButtons> held_{};
  std::array<bool, kButtons> up_{};
  Vector2 position_;
  Vector2 frameStartPosition_;
  Vector2 routedPosition_;  ///< where the last pointer event was
  bool dragPending_ = false;
  PointerEventData pointer_;
  ColliderPointerRouter colliders_;
  int listenerId_ = -1;
};

}  // namespace engine
