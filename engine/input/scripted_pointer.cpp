// ScriptedPointer: raw events queued on the input system.
#include "engine/input/scripted_pointer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// Turns presses, moves, clicks and swipes into raw events queued on the current InputSystem, each
// tagged with the frame that plays it. Every gesture ends in Queue, which asks for the input
// system again at each call, so nothing is held here between calls. Gestures of several events
// resolve their start frame once and count the other frames from it.
ScriptedPointer::ScriptedPointer() {
  if (!InputSystem::Current()) Log::Error("ScriptedPointer: input is not installed (call InstallInput)");
}

// kNextFrame becomes the frame after the current one; a given frame number passes through
// unchanged.
int ScriptedPointer::Resolve(int frame) { return frame == kNextFrame ? Time::frameCount() + 1 : frame; }

void ScriptedPointer::Queue(InputSystem::RawEvent::Kind kind, Vector2 position, int button, int frame) {
  InputSystem* input = InputSystem::Current();
  // With no input system the event is dropped without a message.
  if (!input) return;
  input->Queue({kind, position, button}, Resolve(frame));
}

ScriptedPointer& ScriptedPointer::Press(Vector2 position, int frame, int button) {
  Queue(InputSystem::RawEvent::Kind::Press, position, button, frame);
  return *this;
}

ScriptedPointer& ScriptedPointer::MoveTo(Vector2 position, int frame) {
  Queue(InputSystem::RawEvent::Kind::Move, position, 0, frame);
  return *this;
}

ScriptedPointer& ScriptedPointer::Release(Vector2 position, int frame, int button) {
  Queue(InputSystem::RawEvent::Kind::Release, position, button, frame);
  return *this;
}

ScriptedPointer& ScriptedPointer::Click(Vector2 position, int frame) {
  int f = Resolve(frame);
  Press(position, f);
  return Release(position, f);
}

ScriptedPointer& ScriptedPointer::Swipe(Vector2 from, Vector2 to, int steps, int frame, int* releaseFrame) {
  int f = Resolve(frame);
  // Zero or negative steps count as one, which also keeps the division below from dividing by
  // zero.
  steps = std::max(steps, 1);
  Press(from, f);
  // With f = 10 and 4 steps, the press plays in frame 10, the moves in 11 to 14 at a quarter,
  // half, three quarters and the whole way, and the release in 15.
  for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps), f + i);
  Release(to, f + steps + 1);
  if (releaseFrame) *releaseFrame = f + steps + 1;
  return *this;
}

}  // namespace engine
