// Components of the demo scene the executable runs until the game scene exists.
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

void RegisterDemoTypes();

}  // namespace demo
