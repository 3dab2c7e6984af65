// SpriteRenderer: draws a sprite as a quad in its object's x-y plane, facing
// -z (towards a camera looking along +z), tinted by `color`, with the sprite's
// pivot at the object's origin. Sprites are transparent: they draw after the
// opaque scene, by sortingOrder, then far to near.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
  ENGINE_OBJECT(SpriteRenderer)

 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  const Mesh* drawMesh() const override;
  void PrepareFrame() override { Rebuild(); }
  const Texture* mainTextureOverride() const override;

  static void Reflect(TypeBuilder<SpriteRenderer>& t);

 protected:
  Material* defaultMaterial() const override;

 private:
  /// Remakes the quad when the sprite, colour or flips changed since it was built.
  void Rebuild() const;

  mutable std::unique_ptr<Mesh> mesh_;
  mutable const Sprite* builtSprite_ = nullptr;
  mutable Rect builtRect_;
  mutable Color builtColor_;
  mutable bool builtFlipX_ = false, builtFlipY_ = false, built_ = false;
};

}  // namespace engine
