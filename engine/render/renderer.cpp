// Renderer materials, overrides, bounds and the renderer list; see renderer.h.
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {
// Tracks enabled renderers in one shared list and resolves the material, overrides and bounds they
// are drawn with. OnEnable and OnDisable edit the same list that culling walks by reference, so
// neither may run during that walk. World bounds are the local bounds moved by drawMatrix(), and a
// derived class can replace both.
std::vector<Renderer*>& List() {
  static std::vector<Renderer*> renderers;
  return renderers;
}
}  // namespace

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("material", &Renderer::shared_).Field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() = default;
Renderer::~Renderer() { Unlist(); }

const std::vector<Renderer*>& Renderer::allRenderers() { return List(); }

void Renderer::OnEnable() {
  auto& list = List();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Renderer::OnDisable() { Unlist(); }

void Renderer::Unlist() {
  auto& list = List();
  // Erasing keeps the others in enabling order, which culling turns into the tie-breaker for
  // sorting.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Material* Renderer::defaultMaterial() const { return Material::defaultMaterial(); }

Material* Renderer::sharedMaterial() const {
  if (instance_) return instance_.get();
  return shared_ ? shared_ : defaultMaterial();
}

void Renderer::SetSharedMaterial(Material* material) {
  // Pointers handed out earlier by material() dangle after this.
  instance_.reset();
  shared_ = material;
}

Material* Renderer::material() {
  if (!instance_) {
    // The copy is taken from the material in use at this moment; from then on sharedMaterial()
    // returns the copy.
    instance_ = std::make_unique<Material>(*sharedMaterial());
    instance_->SetName(instance_->name() + " (Instance)");
  }
  return instance_.get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }

// A mark of 7 counts while the counter is 7 and lapses at 8. The zero test keeps this false before
// the first frame, when both are 0.
bool Renderer::isVisible() const { return visibleFrame_ != 0 && visibleFrame_ == renderFrame_; }

Matrix4x4 Renderer::drawMatrix() const { return transform().localToWorldMatrix(); }

Bounds Renderer::localBounds() const {
  const Mesh* m = drawMesh();
  return m ? m->bounds() : Bounds::Empty();
}

Bounds Renderer::bounds() const { return localBounds().Transformed(drawMatrix()); }

}  // namespace engine
