// PhysicsSettings: fields.
#include "engine/physics/physics_settings.h"

#include "engine/core/field_codec.h"

namespace engine {

// Exposes the settings to reflection under string names, which do not follow when a C++ member is
// renamed.
void PhysicsSettings::Reflect(TypeBuilder<PhysicsSettings>& t) {
  t.Field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs)
      .Field("penetrationEpsilon", &PhysicsSettings::penetrationEpsilon);
}

}  // namespace engine
