// Components of the demo scene (assets/scenes/demo.json): a spinning box, a
// heartbeat in the log, and a box that follows the pointer when dragged.
#pragma once

#include "engine/core/core.h"

namespace demo {

/// Turns its object about the vertical axis.
class DemoSpinner : public engine::Component {
  ENGINE_OBJECT(DemoSpinner)

 public:
  static void Reflect(engine::TypeBuilder<DemoSpinner>& t);
  void Update() override;

  float degreesPerSecond = 45.0f;
};

/// Logs a line every second with the frame count, from a routine.
class DemoHeartbeat : public engine::Component {
  ENGINE_OBJECT(DemoHeartbeat)

 public:
  static void Reflect(engine::TypeBuilder<DemoHeartbeat>& t);
  void Start() override;

  float interval = 1.0f;

 private:
  engine::Routine Beat();
};

/// Follows the pointer over the ground while it is pressed on the object's collider.
class DemoDraggable : public engine::Component {
  ENGINE_OBJECT(DemoDraggable)

 public:
  static void Reflect(engine::TypeBuilder<DemoDraggable>& t);
  void OnMouseDown() override;
  void OnMouseUp() override;
  void Update() override;

  float height = 0.5f;  ///< the height of the plane the object slides on

 private:
  bool dragging_ = false;
};


}  // namespace demo
