// ScriptedPointer: a pointer driven by code (tests, demos). It queues raw
// events on the running engine's InputSystem, which plays them exactly as it
// plays the mouse: same frame state, same pointer events, same routing.
//
// Each call takes the frame whose input pass plays it (Time::frameCount()
// during that frame); by default the next frame. Calls for one frame play in
// call order.
//
//   ScriptedPointer pointer;
//   pointer.Press({270, 480});                 // seen by the next frame
//   pointer.MoveTo({270, 560}, frame + 2);
//   pointer.Release({270, 560}, frame + 3);
#pragma once

#include "engine/core/vector.h"
#include "engine/input/input_system.h"

namespace engine {

class ScriptedPointer {
 public:
  static constexpr int kNextFrame = InputSystem::kNextFrame;

  /// Drives the running engine's input system (logs an error when there is none).
  ScriptedPointer();

  ScriptedPointer& Press(Vector2 position, int frame = kNextFrame, int button = 0);
  ScriptedPointer& MoveTo(Vector2 position, int frame = kNextFrame);
  ScriptedPointer& Release(Vector2 position, int frame = kNextFrame, int button = 0);
  /// Press and release at one point in the same frame.
  ScriptedPointer& Click(Vector2 position, int frame = kNextFrame);
  /// Press at `from` on `frame`, then `steps` equal moves towards `to`, one per frame
  /// (the last lands on `to`), then the release at `to` on the frame after the last move.
  /// Returns the frame of the release through `releaseFrame` when given.
  ScriptedPointer& Swipe(Vector2 from, Vector2 to, int steps, int frame = kNextFrame, int* releaseFrame = nullptr);

 private:
  void Queue(InputSystem::RawEvent::Kind kind, Vector2 position, int button, int frame);
  static int Resolve(int frame);
};

}  // namespace engine
