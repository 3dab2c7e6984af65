// MovableObject: data-file fields.
#include "game/gameplay/level/movable_object.h"

#include "engine/core/field_codec.h"

// Ties a car type's template, footprint and editor picture to their data-file names; a footprint
// starts as 1 x 2 cells before loading.
void MovableObject::Reflect(engine::TypeBuilder<MovableObject>& t) {
  t.Field("movablePrefab", &MovableObject::movablePrefab)
      .Field("size", &MovableObject::size)
      .Field("editorTexture", &MovableObject::editorTexture);
}

ENGINE_REGISTER_TYPE(MovableObject);
