// Mesh: triangles with positions and optional normals, colours and two uv
// sets, kept in memory and uploaded to the GPU when first drawn after a
// change. Meshes come from the built-in shapes (PrimitiveMeshes, in the asset
// database as "Box", "Plane", "Quad", "Cylinder" and "Sphere"), from ".obj"
// files, from JSON data files ({"type": "Mesh", "vertices": [[x, y, z]...],
// "triangles": [0, 1, 2, ...], optional "normals", "colors", "uv"}) or from code.
//
// Triangles wind clockwise seen from the front (the world is left-handed).
// A mesh with broken triangle indices logs one error and draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/render/bounds.h"
#include "engine/render/gpu_handle.h"

namespace engine {

class Mesh : public Asset {
  ENGINE_OBJECT(Mesh)

 public:
  /// The most vertices one mesh may have (indices are 32-bit; this keeps memory sane).
  static constexpr int kMaxVertexCount = 1 << 24;

  Mesh() = default;
  ~Mesh() override;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  /// A separate copy of the geometry (no GPU buffers shared).
  void CopyFrom(const Mesh& other);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Vector2>& uv2() const { return uv2_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  /// Setters copy into the mesh's own buffers (no allocation once they are large enough).
  /// Vertices beyond kMaxVertexCount are refused with one error.
  bool SetVertices(const std::vector<Vector3>& v);
  void SetNormals(const std::vector<Vector3>& n);
  void SetColors(const std::vector<Color>& c);
  void SetUVs(const std::vector<Vector2>& uv);
  void SetUV2s(const std::vector<Vector2>& uv);
  /// Indices into the vertices, three per triangle.
  void SetTriangles(const std::vector<int>& triangles);
  /// Direct access for code that fills buffers every frame (particles); call MarkChanged after.
  std::vector<Vector3>& MutableVertices() { return vertices_; }
  std::vector<Color>& MutableColors() { return colors_; }
  std::vector<Vector2>& MutableUVs() { return uv_; }
  std::vector<Vector2>& MutableUV2s() { return uv2_; }
  std::vector<int>& MutableTriangles() { return triangles_; }
  /// The geometry changed: recheck it and upload it again at the next draw.
  void MarkChanged();
  /// Number of indices to draw (the rest of the triangle buffer is ignored); -1 draws all.
  void SetDrawCount(int indexCount) { drawCount_ = indexCount; }
  void Clear();

  /// Face normals averaged per vertex (shared vertices smooth, split vertices stay flat).
  void RecalculateNormals();
  void RecalculateBounds();
  /// Local bounds of the vertices.
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  /// False when the triangles index past the vertices or are not whole (the mesh draws nothing).
  bool isValid() const { return valid_; }

  /// Draws the mesh with the current program (uploads it first when needed).
  void Draw() const;

  void OnLoaded() override;
  static void Reflect(TypeBuilder<Mesh>& t);

 private:
  void Validate();
  void Upload() const;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<int> triangles_;
  Bounds bounds_ = Bounds::Empty();
  int drawCount_ = -1;
  bool valid_ = true;
  mutable bool dirty_ = true;
  mutable GpuHandle vao_, vbo_, ibo_;
  mutable size_t vboBytes_ = 0, iboBytes_ = 0;
  mutable std::vector<float> interleaved_;  ///< staging for uploads, kept to avoid reallocating
};

}  // namespace engine
