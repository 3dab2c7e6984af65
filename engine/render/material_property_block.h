// MaterialPropertyBlock: values that override a renderer's shared material
// for that renderer only, without copying the material. A renderer keeps its
// own copy of the block it was given (SetPropertyBlock copies), so one block
// can be filled once and applied to several renderers. Setting a value already
// in the block never allocates.
#pragma once

#include <string_view>

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/render/property_sheet.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
 public:
  void SetColor(int id, const Color& c) { sheet_.SetVector(id, {c.r, c.g, c.b, c.a}); }
  void SetColor(std::string_view name, const Color& c);
  void SetFloat(int id, float value) { sheet_.SetFloat(id, value); }
  void SetFloat(std::string_view name, float value);
  void SetVector(int id, const Vector4& value) { sheet_.SetVector(id, value); }
  void SetVector(std::string_view name, const Vector4& value);
  void SetTexture(int id, const Texture* texture) { sheet_.SetTexture(id, texture); }
  void SetTexture(std::string_view name, const Texture* texture);

  /// The stored value, or the type's zero (black, 0, null) when it is not in the block.
  Color GetColor(int id) const;
  float GetFloat(int id) const;
  Vector4 GetVector(int id) const;
  const Texture* GetTexture(int id) const;
  bool HasProperty(int id) const { return sheet_.Has(id); }

  void Clear() { sheet_.Clear(); }
  bool isEmpty() const { return sheet_.empty(); }
  const PropertySheet& sheet() const { return sheet_; }

 private:
  PropertySheet sheet_;
};

}  // namespace engine
