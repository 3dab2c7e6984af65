// MeshRenderer: draws the mesh of the MeshFilter on its object with its
// material (the lit white default when none is set).
#pragma once

#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
  ENGINE_OBJECT(MeshRenderer)

 public:
  const Mesh* drawMesh() const override;

  static void Reflect(TypeBuilder<MeshRenderer>& t);

 private:
  mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
