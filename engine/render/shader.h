// Shader: a named GPU program with the properties it reads, and the
// process-wide shader state: property names resolved to ids (once per name
// for the whole process), global keywords and global values.
//
// A program reads its values by uniform name: uniforms starting with "_" are
// properties, looked up per draw in the renderer's property block, then its
// material, then the globals, then the shader's defaults; "kw_NAME" uniforms
// are 1 while the global keyword NAME is enabled; "u_" uniforms are set by the
// renderer (matrices, light, camera). Built-in shaders: "Lit" (the default:
// colour * (ambient + (1 - ambient) * light * max(n . -l, 0)), with "_Color", "_SwappableColor",
// "_GrayscaleIntensity", "_Albedo" added as a flash, "_MainTex", and the lit colour blended
// toward "_BlendColor" (default white) by "_BlendCoef" (default 0)), "Unlit",
// "Sprite", "Particle". The mesh shaders (Lit, Unlit, Sprite) also tile "_MainTex"
// by "_Tiling" (x, y repeats; z, w offset; default (1, 1, 0, 0)) after "_MainTex_ST".
// Every one bends the world when "ENABLE_BENDING" is on:
// vertices drop by "_BendingAmount" times the squared distance from the camera
// along z (along x and z with "ENABLE_BENDING_PLANET").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/render/gpu_handle.h"
#include "engine/render/property_sheet.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

/// Fixed-function state a shader draws with.
struct ShaderState {
  BlendMode blend = BlendMode::Opaque;
  bool cullBack = true;
  bool depthWrite = true;
  /// Drawn after every opaque renderer, back to front.
  bool transparent = false;
};

class Shader {
 public:
  /// What the renderer sets in the program for one property uniform.
  struct Uniform {
    int location = -1;
    int propertyId = -1;
    ShaderPropertyType type = ShaderPropertyType::Float;
    int textureUnit = -1;
  };
  /// Locations of the renderer-set uniforms (-1 when the program lacks one).
  struct BuiltIns {
    int model = -1, viewProj = -1, view = -1, proj = -1, normalMatrix = -1;
    int cameraPos = -1, lightDir = -1, lightColor = -1, ambient = -1, time = -1;
  };
  struct KeywordUniform {
    int location = -1;
    int keywordId = -1;
  };

  Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderState state);

  /// Adds (or replaces the sources of) a shader by name; the pointer stays valid for the process.
  static Shader* Register(const std::string& name, std::string vertexSource, std::string fragmentSource,
                          ShaderState state = {});
  /// The shader called `name`; null with one error line when there is none.
  static Shader* Find(std::string_view name);
  /// The same, quietly.
  static Shader* TryFind(std::string_view name);

  /// The id of a property or keyword name; the same name gives the same id for the whole process.
  static int PropertyToID(std::string_view name);
  /// The name behind an id (empty for an unknown id).
  static const std::string& PropertyName(int id);

  // --- Global state shared by every material ----------------------------------------
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);
  static bool IsKeywordEnabled(int keywordId);
  static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
  static void SetGlobalFloat(int id, float value);
  static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
  static float GetGlobalFloat(int id);
  static void SetGlobalVector(int id, const Vector4& value);
  static void SetGlobalColor(int id, const Color& c) { SetGlobalVector(id, {c.r, c.g, c.b, c.a}); }
  static const PropertySheet& globals();
  /// Clears keywords and global values (tests; a fresh game start).
  static void ResetGlobals();

  const std::string& name() const { return name_; }
  const ShaderState& state() const { return state_; }
  /// Values used when neither block, material nor globals set a property.
  PropertySheet& defaults() { return defaults_; }
  const PropertySheet& defaults() const { return defaults_; }

  /// Makes the program current, building it on first use in a context; false when it cannot be built.
  bool Use();
  const std::vector<Uniform>& uniforms() const { return uniforms_; }
  const std::vector<KeywordUniform>& keywordUniforms() const { return keywords_; }
  const BuiltIns& builtIns() const { return builtIns_; }

 private:
  bool Build();
  void Reflect(uint32_t program);

  std::string name_;
  std::string vertexSource_;
  std::string fragmentSource_;
  ShaderState state_;
  PropertySheet defaults_;
  GpuHandle program_;
  uint32_t failedContext_ = 0;  ///< the context in which building failed (logged once)
  std::vector<Uniform> uniforms_;
  std::vector<KeywordUniform> keywords_;
  BuiltIns builtIns_;
};

}  // namespace engine
