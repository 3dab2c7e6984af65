// MovableObjectData: data-file fields.
#include "game/gameplay/level/movable_object_data.h"

#include "engine/core/field_codec.h"
#include "game/gameplay/level/movable_object.h"

// Ties a car placement to its data-file names. An untouched record has no type, yaw 0, no goal
// flag and white paint, which is what Level::GetMovableObject returns for a bad index.
void MovableObjectData::Reflect(engine::TypeBuilder<MovableObjectData>& t) {
  t.Field("movableObject", &MovableObjectData::movableObject)
      .Field("position", &MovableObjectData::position)
      .Field("angle", &MovableObjectData::angle)
      .Field("finish", &MovableObjectData::finish)
      .Field("color", &MovableObjectData::color);
}
