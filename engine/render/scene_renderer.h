// SceneRenderer: what one camera does with the scene's renderers each frame:
// cull them against its culling matrix (marking the ones it sees visible),
// sort them (opaque by shader and material, then transparent back to front by
// sorting order and distance) and draw them. Its lists keep their capacity, so
// a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/vector.h"
#include "engine/render/shader.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Renderer;

class SceneRenderer {
 public:
  /// Culls for `camera` in render frame `frame`; draws into the bound target when `draw`.
  void Render(Camera& camera, uint64_t frame, bool draw);
  /// Renderers drawn by the last Render call.
  int lastDrawn() const { return static_cast<int>(items_.size()); }

 private:
  struct Item {
    Renderer* renderer = nullptr;  ///< valid for this Render call only
    const Mesh* mesh = nullptr;
    Material* material = nullptr;
    Shader* shader = nullptr;
    Matrix4x4 model;
    float depth = 0.0f;
    int queue = 0;
    int sortingOrder = 0;
    uint32_t sequence = 0;
  };

  /// Camera and light values every shader of one camera's draw gets; worked out once per Draw.
  struct CameraValues {
    Matrix4x4 view, proj, viewProj;
    Vector3 position, lightDir;
    Color lightColor, ambient;
    float time = 0.0f;
  };

  void Cull(Camera& camera, uint64_t frame);
  void Sort();
  void Draw(const Camera& camera);
  void BindCamera(Shader& shader);
  void BindItem(Shader& shader, const Item& item);
  void ApplyState(const ShaderState& state, bool mirrored);

  std::vector<Item> items_;
  CameraValues camera_;
  Shader* boundShader_ = nullptr;
  bool stateKnown_ = false;
  ShaderState state_;
  bool mirrored_ = false;
};

}  // namespace engine
