// CollisionData: data-file fields (the easing as its integer kind).
#include "game/gameplay/level/collision_data.h"

#include "engine/core/field_codec.h"

void CollisionData::Reflect(engine::TypeBuilder<CollisionData>& t) {
  t.Field("easeFunction", &CollisionData::easeFunction)
      .Field("duration", &CollisionData::duration)
      .Field("offset", &CollisionData::offset);
}
