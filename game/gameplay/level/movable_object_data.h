// MovableObjectData: one car placement of a level: its type, anchor cell,
// yaw, whether it is a goal car, and the body colour it is given when
// placed. A value record, stored inline in the level and handed out by copy.
#pragma once

#include "engine/core/color.h"
#include "engine/core/type_info.h"
#include "game/gameplay/level/vector2_int.h"

class MovableObject;

struct MovableObjectData {
  ENGINE_STRUCT(MovableObjectData)
  static void Reflect(engine::TypeBuilder<MovableObjectData>& t);

  ::MovableObject* MovableObject() const { return movableObject; }
  Vector2Int Position() const { return position; }
  int Angle() const { return angle; }
  bool Finish() const { return finish; }
  engine::Color Color() const { return color; }

  ::MovableObject* movableObject = nullptr;
  Vector2Int position;
  int angle = 0;
  bool finish = false;  ///< a goal car
  engine::Color color = engine::Color::White();
};
