// Material: a shared asset naming a shader and the values of its properties.
// Every renderer that uses a material sees a change to it; a renderer that
// needs different values takes a property block (no copy) or its own copy
// through Renderer::material(). Values are looked up by property id
// (Shader::PropertyToID).
//
// Data file:
//   {"type": "Material", "shader": "Lit",
//    "colors": {"_Color": [0.9, 0.3, 0.2]}, "floats": {"_GrayscaleIntensity": 0},
//    "vectors": {"_Tiling": [3, 1, 0, 0]}, "textures": {"_MainTex": "sprites/wood"},
//    "repeatTextures": true (the named textures wrap around instead of clamping),
//    "renderQueue": 3000}
// A missing or unknown shader logs one error and falls back to "Lit".
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/render/property_sheet.h"

namespace engine {

class Shader;
class Texture;

/// Name-value pairs as a data file writes them (an object of property names).
template <class V>
struct NamedValues {
  std::vector<std::pair<std::string, V>> items;
};

class Material : public Asset {
  ENGINE_OBJECT(Material)

 public:
  static constexpr int kQueueGeometry = 2000;
  static constexpr int kQueueTransparent = 3000;

  /// A material on the "Lit" shader with no values of its own.
  Material();
  explicit Material(Shader* shader);
  /// A separate material with the same shader, values and render queue (and name).
  Material(const Material& source);
  Material& operator=(const Material&) = delete;
  ~Material() override;

  /// Never null: falls back to "Lit".
  Shader* shader() const;
  void SetShader(Shader* shader);

  void SetColor(int id, const Color& c) { sheet_.SetVector(id, {c.r, c.g, c.b, c.a}); }
  void SetColor(std::string_view name, const Color& c);
  void SetFloat(int id, float value) { sheet_.SetFloat(id, value); }
  void SetFloat(std::string_view name, float value);
  void SetVector(int id, const Vector4& value) { sheet_.SetVector(id, value); }
  void SetVector(std::string_view name, const Vector4& value);
  void SetTexture(int id, const Texture* texture) { sheet_.SetTexture(id, texture); }
  void SetTexture(std::string_view name, const Texture* texture);

  /// The material's value, else the shader's default, else the type's zero.
  Color GetColor(int id) const;
  Color GetColor(std::string_view name) const;
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(int id) const;
  Vector4 GetVector(std::string_view name) const;
  const Texture* GetTexture(int id) const;
  /// Set on the material itself (defaults of the shader do not count).
  bool HasProperty(int id) const { return sheet_.Has(id); }

  /// "_Color".
  Color color() const;
  void SetColor(const Color& c);
  /// "_MainTex".
  const Texture* mainTexture() const;
  void SetMainTexture(const Texture* texture);

  /// Draw order group: -1 uses the shader's (2000 opaque, 3000 transparent).
  int renderQueue = -1;
  int effectiveRenderQueue() const;
  bool isTransparent() const { return effectiveRenderQueue() >= 2500; }

  const PropertySheet& properties() const { return sheet_; }

  void OnLoaded() override;
  static void Reflect(TypeBuilder<Material>& t);

  /// Shared process-wide defaults: white "Lit", and white "Sprite" and "Particle".
  static Material* defaultMaterial();
  static Material* defaultSpriteMaterial();
  static Material* defaultParticleMaterial();

 private:
  mutable Shader* shader_ = nullptr;
  PropertySheet sheet_;
  // Values as read from a data file, moved into the sheet by OnLoaded.
  std::string shaderName_;
  NamedValues<Color> colorValues_;
  NamedValues<float> floatValues_;
  NamedValues<Vector4> vectorValues_;
  NamedValues<std::string> textureNames_;
  bool repeatTextures_ = false;  ///< the named textures wrap (for tiled patterns)
};

}  // namespace engine
