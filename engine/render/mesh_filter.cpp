// Mesh reference of a mesh renderer; see mesh_filter.h.
#include "engine/render/mesh_filter.h"

#include "engine/core/field_codec.h"
#include "engine/render/mesh.h"

namespace engine {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh_); }

}  // namespace engine
