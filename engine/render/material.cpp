// Shared materials and their data-file form; see material.h.
#include "engine/render/material.h"

#include "engine/core/asset_database.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

// Holds a material's shader and property values, and turns values from data files into entries of
// its property sheet. Loading fills name-keyed lists through this codec and Reflect; OnLoaded then
// resolves the shader and textures by name, passes the values to the setters and empties the
// lists. Getters ask the material's own sheet first and the shader's defaults second, and the
// overloads taking a name convert it to an id and call the id versions.
template <class V>
struct FieldCodec<NamedValues<V>> {
  static constexpr bool kHoldsRefs = false;
  // A value that is not an object leaves `out` untouched. Otherwise the old items are replaced,
  // and a bad entry is skipped while the rest still load, with false returned at the end.
  static bool Load(const nlohmann::json& v, NamedValues<V>& out, LoadContext& ctx) {
    if (!v.is_object()) {
      ctx.Error("expected an object of property names");
      return false;
    }
    out.items.clear();
    bool ok = true;
    std::string field = ctx.field;
    for (auto it = v.begin(); it != v.end(); ++it) {
      // Puts the key in the error path, e.g. "colors._Color"; the original field name is restored
      // after the loop.
      ctx.field = field + "." + it.key();
      V value{};
      if (FieldCodec<V>::Load(it.value(), value, ctx)) out.items.emplace_back(it.key(), value);
      else ok = false;
    }
    ctx.field = field;
    return ok;
  }
};

void Material::Reflect(TypeBuilder<Material>& t) {
  t.Field("shader", &Material::shaderName_)
      .Field("colors", &Material::colorValues_)
      .Field("floats", &Material::floatValues_)
      .Field("vectors", &Material::vectorValues_)
      .Field("textures", &Material::textureNames_)
      .Field("repeatTextures", &Material::repeatTextures_)
      .Field("renderQueue", &Material::renderQueue);
}

Material::Material() = default;
Material::Material(Shader* shader) : shader_(shader) {}
// Copies the live state only; the name-keyed loading lists are not carried over, as OnLoaded
// empties them into the sheet.
Material::Material(const Material& source)
    : Asset(source), renderQueue(source.renderQueue), shader_(source.shader_), sheet_(source.sheet_) {}
Material::~Material() = default;

Shader* Material::shader() const {
  // The fallback is looked up on first use and then kept. While "Lit" cannot be found the pointer
  // stays null and the next call tries again, so callers must handle null.
  if (!shader_) shader_ = Shader::TryFind("Lit");
  return shader_;
}

void Material::SetShader(Shader* shader) {
  if (!shader) Log::Warning("Material \"" + name() + "\" given no shader; it uses \"Lit\"");
  shader_ = shader;
}

namespace {
// Accepts a sprite's name too and then gives the texture behind it; null when the asset is missing
// or of another type.
Texture* TextureByName(const std::string& name) {
  Asset* a = AssetDatabase::LoadAsset(name);
  if (auto* t = dynamic_cast<Texture*>(a)) return t;
  if (auto* s = dynamic_cast<Sprite*>(a)) return s->texture();
  return nullptr;
}
}  // namespace

void Material::OnLoaded() {
  if (!shaderName_.empty()) {
    // A failed lookup leaves shader_ null, which makes shader() fall back to "Lit". With no shader
    // name in the data, the current shader is kept.
    shader_ = Shader::Find(shaderName_);
    if (!shader_) Log::Error("Material \"" + name() + "\" uses the missing shader \"" + shaderName_ + "\"; it draws with \"Lit\"");
  }
  for (auto& [n, c] : colorValues_.items) SetColor(n, c);
  for (auto& [n, f] : floatValues_.items) SetFloat(n, f);
  for (auto& [n, v] : vectorValues_.items) SetVector(n, v);
  for (auto& [n, texName] : textureNames_.items) {
    Texture* tex = TextureByName(texName);
    if (!tex) Log::Error("Material \"" + name() + "\": texture \"" + texName + "\" for " + n + " is missing; it draws white");
    // A tiled pattern must wrap around instead of smearing its last texel.
    if (tex && repeatTextures_) tex->wrapMode = TextureWrapMode::Repeat;
    // Runs for a missing texture too, passing null.
    SetTexture(n, tex);
  }
  // The values now live in the sheet; clearing the lists keeps a later OnLoaded from applying them
  // again over newer changes.
  colorValues_.items.clear();
  floatValues_.items.clear();
  vectorValues_.items.clear();
  textureNames_.items.clear();
}

void Material::SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
void Material::SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
void Material::SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
void Material::SetTexture(std::string_view name, const Texture* t) { SetTexture(Shader::PropertyToID(name), t); }

// The material's own value wins, then the shader's default; zero is the starting value for when
// neither supplies one.
Vector4 Material::GetVector(int id) const {
  Vector4 v{0, 0, 0, 0};
  if (sheet_.TryGetVector(id, v)) return v;
  if (Shader* s = shader()) s->defaults().TryGetVector(id, v);
  return v;
}

float Material::GetFloat(int id) const {
  float f = 0.0f;
  if (sheet_.TryGetFloat(id, f)) return f;
  if (Shader* s = shader()) s->defaults().TryGetFloat(id, f);
  return f;
}

const Texture* Material::GetTexture(int id) const {
  const Texture* t = nullptr;
  // A hit in the sheet ends the search whatever pointer it gave, so the shader's default is not
  // consulted.
  if (sheet_.TryGetTexture(id, t)) return t;
  if (Shader* s = shader()) s->defaults().TryGetTexture(id, t);
  return t;
}

Color Material::GetColor(int id) const {
  Vector4 v = GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
Vector4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

Color Material::color() const {
  // The id is looked up once, on the first call, which spares later calls the name lookup.
  static const int id = Shader::PropertyToID("_Color");
  return GetColor(id);
}

void Material::SetColor(const Color& c) {
  static const int id = Shader::PropertyToID("_Color");
  SetColor(id, c);
}

const Texture* Material::mainTexture() const {
  static const int id = Shader::PropertyToID("_MainTex");
  return GetTexture(id);
}

void Material::SetMainTexture(const Texture* texture) {
  static const int id = Shader::PropertyToID("_MainTex");
  SetTexture(id, texture);
}

int Material::effectiveRenderQueue() const {
  // Zero counts as an explicit queue; only a negative value derives it from the shader. Without a
  // shader the result is the geometry queue.
  if (renderQueue >= 0) return renderQueue;
  Shader* s = shader();
  return s && s->state().transparent ? kQueueTransparent : kQueueGeometry;
}

namespace {
// Process-wide defaults are never freed: renderers may still point at them while statics are torn down.
Material* MakeDefault(const char* shader, const char* name) {
  // If the named shader is not found the material starts with null, and shader() falls back to
  // "Lit" when asked.
  auto* mat = new Material(Shader::TryFind(shader));
  mat->SetName(name);
  return mat;
}
}  // namespace

// Created on the first call and shared by all callers, so changing a property on it affects
// everything that draws with it.
Material* Material::defaultMaterial() {
  static Material* m = MakeDefault("Lit", "Default-Material");
  return m;
}

Material* Material::defaultSpriteMaterial() {
  static Material* m = MakeDefault("Sprite", "Sprites-Default");
  return m;
}

Material* Material::defaultParticleMaterial() {
  static Material* m = MakeDefault("Particle", "Default-Particle");
  return m;
}

}  // namespace engine
