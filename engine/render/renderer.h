// Renderer: the base of everything drawn in the scene (mesh, sprite and
// particle renderers). It holds the material, the per-renderer property block
// and the visibility the render system found in the most recent rendered
// frame. Enabled renderers on active objects join one list in OnEnable and
// leave it in OnDisable; the render system walks it every frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/render/bounds.h"
#include "engine/render/material_property_block.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Texture;

class Renderer : public Component {
  ENGINE_OBJECT(Renderer)

 public:
  Renderer();
  ~Renderer() override;

  /// The material drawn: the renderer's own copy once material() made one, else the
  /// shared one, else the renderer kind's default. Never null.
  Material* sharedMaterial() const;
  /// Uses a shared material (null: the default); frees an own copy made earlier.
  void SetSharedMaterial(Material* material);
  /// The renderer's own copy of its material, made on first call and freed with the renderer.
  Material* material();

  /// Copies `block` into the renderer; its values override the material for this renderer only.
  /// An empty block removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  /// Copies the renderer's overrides into `out`.
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  /// True when, in the most recent rendered frame, the world bounds met the view of at least one
  /// enabled camera that draws this renderer's layer. False before the first frame and without a
  /// render system.
  bool isVisible() const;
  /// World-space bounds.
  Bounds bounds() const;
  /// Order among transparent renderers (higher draws later, on top).
  int sortingOrder = 0;

  // --- Used by the render system ------------------------------------------------------
  /// Enabled renderers on active objects, in the order they were enabled. For this call only.
  static const std::vector<Renderer*>& allRenderers();
  /// The mesh to draw this frame, or null to draw nothing.
  virtual const Mesh* drawMesh() const = 0;
  /// Local-to-world matrix of the drawn mesh.
  virtual Matrix4x4 drawMatrix() const;
  /// Bounds of the drawn mesh in its own space (defaults to the mesh's bounds).
  virtual Bounds localBounds() const;
  /// Refreshes generated geometry once per rendered frame before culling (particles, sprites).
  virtual void PrepareFrame() {}
  /// A texture bound as "_MainTex" unless the block or material sets one (sprites).
  virtual const Texture* mainTextureOverride() const { return nullptr; }
  /// Marks the renderer as seen in render frame `frame`.
  void MarkVisible(uint64_t frame) { visibleFrame_ = frame; }
  /// The render system's frame counter (starts at 1 with the first rendered frame).
  static uint64_t renderFrame() { return renderFrame_; }
  static void AdvanceRenderFrame() { ++renderFrame_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Renderer>& t);

 protected:
  /// The material used when none is set.
  virtual Material* defaultMaterial() const;

 private:
  void Unlist();

  Material* shared_ = nullptr;
  std::unique_ptr<Material> instance_;
  MaterialPropertyBlock block_;
  uint64_t visibleFrame_ = 0;
  static inline uint64_t renderFrame_ = 0;
};

}  // namespace engine
