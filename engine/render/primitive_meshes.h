// PrimitiveMeshes: the built-in shapes templates are made of. Sizes follow the
// usual editor primitives: Box 1 x 1 x 1 centred; Plane 10 x 10 in x-z facing
// up, split 10 x 10 so the world bend can curve it; Quad 1 x 1 in x-y facing
// -z; Cylinder radius 0.5 from y -1 to 1; Sphere diameter 1.
#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Mesh;

class PrimitiveMeshes {
 public:
  static std::unique_ptr<Mesh> Box();
  static std::unique_ptr<Mesh> Plane(int divisions = 10);
  static std::unique_ptr<Mesh> Quad();
  static std::unique_ptr<Mesh> Cylinder(int segments = 24);
  static std::unique_ptr<Mesh> Sphere(int longitudes = 24, int latitudes = 16);

  /// Adds the built-in shapes to the asset database under their names, unless present.
  static void RegisterAssets();
  /// The built-in shape called "Box", "Plane", "Quad", "Cylinder" or "Sphere" (any case); null when unknown.
  static Mesh* Get(std::string_view name);
};

}  // namespace engine
