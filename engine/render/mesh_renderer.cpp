// Mesh drawing through the object's mesh filter; see mesh_renderer.h.
#include "engine/render/mesh_renderer.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>(); }

const Mesh* MeshRenderer::drawMesh() const {
  MeshFilter* f = filter_.Get();
  if (!f) {
    f = gameObject()->GetComponent<MeshFilter>();
    filter_ = Ref<MeshFilter>(f);
  }
  return f ? f->mesh() : nullptr;
}

}  // namespace engine
