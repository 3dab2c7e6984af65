// PropertySheet: named shader values (floats, four-component vectors and
// colours, textures) keyed by property id. Materials and property blocks store
// their values in one; lookups are a short linear scan, and setting a value
// that is already present never allocates.
#pragma once

#include <vector>

#include "engine/core/vector.h"

namespace engine {

class Texture;

enum class ShaderPropertyType { Float, Vector, Texture };

class PropertySheet {
 public:
  struct Entry {
    int id = -1;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 value;                     ///< x holds a float
    const Texture* texture = nullptr;  ///< for texture entries
  };

  void SetFloat(int id, float value);
  void SetVector(int id, const Vector4& value);
  void SetTexture(int id, const Texture* texture);

  /// The entry for `id`, or null.
  const Entry* Find(int id) const;
  bool Has(int id) const { return Find(id) != nullptr; }
  /// False when missing or of another type (out is left alone).
  bool TryGetFloat(int id, float& out) const;
  bool TryGetVector(int id, Vector4& out) const;
  bool TryGetTexture(int id, const Texture*& out) const;
  void Remove(int id);

  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  Entry& Slot(int id, ShaderPropertyType type);
  std::vector<Entry> entries_;
};

}  // namespace engine
