// ObjMeshLoader: reads Wavefront ".obj" meshes (positions, normals, uvs,
// polygon faces) for the asset database. OBJ files are right-handed with
// counter-clockwise faces; on load x is negated (the same shape in left-handed
// coordinates) and faces are reversed to wind clockwise like every other mesh.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset;
class Mesh;

class ObjMeshLoader {
 public:
  /// The ".obj" loader: null, with one error line naming the file and line, for a broken file.
  static std::unique_ptr<Asset> Load(const std::filesystem::path& file);
  /// Parses OBJ text into `out`; false with a message in `error`.
  static bool Parse(std::string_view text, Mesh& out, std::string& error);
};

}  // namespace engine
