// MovableController: one car in the car park: its level record, goal flag,
// exit state and the road it leaves by.
// TODO(car movement, exit path): placement, colour, swipes, fixed-step
// movement, contacts and the exit stages; so far the state the level flow
// reads and Disable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"
#include "game/gameplay/level/movable_object_data.h"

class MovableController : public engine::Component {
  ENGINE_OBJECT(MovableController)

 public:
  /// The level record the car was placed from.
  const MovableObjectData& Data() const { return data; }
  void SetData(const MovableObjectData& record) { data = record; }
  /// A goal car.
  bool finish() const { return isFinish; }
  void SetFinish(bool value) { isFinish = value; }
  /// On its exit path.
  bool IsFinishing() const { return isFinishing; }
  void SetIsFinishing(bool value) { isFinishing = value; }
  /// Waiting at the car park's edge for another leaving car to pass.
  bool IsWaitingForOtherCarToPass() const { return isWaiting; }
  void SetIsWaitingForOtherCarToPass(bool value) { isWaiting = value; }
  /// The road trigger the car entered; null before that.
  engine::GameObject* Road() const { return road.Get(); }
  void SetRoad(engine::GameObject* value) { road = value; }
  engine::Vector3 Position() const;
  /// Length in cells along the driving axis (0 without a car type).
  int Length() const;

  /// Deactivates the car and clears its movement and exit state.
  void Disable();

 private:
  MovableObjectData data;
  engine::Ref<engine::GameObject> road;
  bool isFinish = false;
  bool isFinishing = false;
  bool isWaiting = false;
};
