// Per-renderer overrides; see material_property_block.h.
#include "engine/render/material_property_block.h"

#include "engine/render/shader.h"

namespace engine {

// Turns property names into ids through Shader::PropertyToID for the id overloads, and reads
// stored values back from the sheet with a zero start value.
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
void MaterialPropertyBlock::SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& v) {
  SetVector(Shader::PropertyToID(name), v);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, const Texture* t) {
  SetTexture(Shader::PropertyToID(name), t);
}

// A colour is stored as a plain vector with r, g, b, a in x, y, z, w, so GetVector on the same id
// returns the same four numbers. On a miss the zeros stand, which makes alpha 0 too.
Color MaterialPropertyBlock::GetColor(int id) const {
  Vector4 v{0, 0, 0, 0};
  sheet_.TryGetVector(id, v);
  return {v.x, v.y, v.z, v.w};
}

float MaterialPropertyBlock::GetFloat(int id) const {
  float f = 0.0f;
  sheet_.TryGetFloat(id, f);
  return f;
}

Vector4 MaterialPropertyBlock::GetVector(int id) const {
  Vector4 v{0, 0, 0, 0};
  sheet_.TryGetVector(id, v);
  return v;
}

const Texture* MaterialPropertyBlock::GetTexture(int id) const {
  const Texture* t = nullptr;
  sheet_.TryGetTexture(id, t);
  return t;
}

}  // namespace engine
