// MeshFilter: which mesh a MeshRenderer on the same object draws. In data
// files "mesh" names a built-in shape ("Box", "Plane", "Quad", "Cylinder",
// "Sphere") or a mesh asset ("models/truck" for models/truck.obj).
#pragma once

#include "engine/core/component.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
  ENGINE_OBJECT(MeshFilter)

 public:
  /// The mesh, which the filter does not own (assets live for the process; code keeps its own alive).
  Mesh* mesh() const { return mesh_; }
  void SetMesh(Mesh* mesh) { mesh_ = mesh; }

  static void Reflect(TypeBuilder<MeshFilter>& t);

 private:
  Mesh* mesh_ = nullptr;
};

}  // namespace engine
