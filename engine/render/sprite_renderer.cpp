// Sprite quads; see sprite_renderer.h.
#include "engine/render/sprite_renderer.h"

#include <utility>

#include "engine/core/field_codec.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace engine {

// Turns a sprite into a four-vertex mesh in world units and remakes it only when the inputs it
// compares have changed. PrepareFrame and drawMesh both go through Rebuild, so whichever comes
// first does the work and the other finds the mesh current.
void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

SpriteRenderer::SpriteRenderer() : mesh_(std::make_unique<Mesh>()) { mesh_->SetName("Sprite quad"); }
SpriteRenderer::~SpriteRenderer() = default;

Material* SpriteRenderer::defaultMaterial() const { return Material::defaultSpriteMaterial(); }

const Texture* SpriteRenderer::mainTextureOverride() const { return sprite ? sprite->texture() : nullptr; }

const Mesh* SpriteRenderer::drawMesh() const {
  Rebuild();
  return sprite ? mesh_.get() : nullptr;
}

void SpriteRenderer::Rebuild() const {
  if (!sprite) return;
  if (built_ && builtSprite_ == sprite && builtRect_ == sprite->rect() && builtColor_ == color && builtFlipX_ == flipX &&
      builtFlipY_ == flipY)
    return;
  Vector2 size = sprite->size(), pivot = sprite->pivot();
  // Edges are measured from the pivot: a 2 x 1 sprite with pivot (0.5, 0) spans x -1 to 1 and y 0
  // to 1.
  float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y, y1 = y0 + size.y;
  Rect uv = sprite->uvRect();
  float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
  // Only the uvs swap, so the corners and the triangle winding stay as they are and a flipped
  // sprite still faces the same way.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  auto& v = mesh_->MutableVertices();
  v.assign({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
  auto& t = mesh_->MutableUVs();
  // Same corner order as the vertices: bottom left, top left, top right, bottom right.
  t.assign({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
  auto& c = mesh_->MutableColors();
  c.assign(4, color);
  auto& tri = mesh_->MutableTriangles();
  tri.assign({0, 1, 2, 0, 2, 3});
  mesh_->RecalculateBounds();
  mesh_->MarkChanged();
  builtSprite_ = sprite;
  builtRect_ = sprite->rect();
  builtColor_ = color;
  builtFlipX_ = flipX;
  builtFlipY_ = flipY;
  built_ = true;
}

}  // namespace engine
