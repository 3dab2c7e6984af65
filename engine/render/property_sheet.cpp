// Named shader values; see property_sheet.h.
#include "engine/render/property_sheet.h"

#include <algorithm>

namespace engine {

// Holds at most one entry per id, because every setter goes through Slot, which retypes the
// existing entry or appends a new one. The getters use Find and then demand the exact type, so the
// last setter decides which getter succeeds. Slot's reference points into the vector and is good
// only until entries are added or removed.
PropertySheet::Entry& PropertySheet::Slot(int id, ShaderPropertyType type) {
  for (Entry& e : entries_)
    if (e.id == id) {
      e.type = type;
      return e;
    }
  entries_.push_back(Entry{id, type, {}, nullptr});
  return entries_.back();
}

void PropertySheet::SetFloat(int id, float value) {
  Entry& e = Slot(id, ShaderPropertyType::Float);
  e.value = {value, 0, 0, 0};
  // Drops the pointer left by an earlier SetTexture on the same id.
  e.texture = nullptr;
}

void PropertySheet::SetVector(int id, const Vector4& value) {
  Entry& e = Slot(id, ShaderPropertyType::Vector);
  e.value = value;
  e.texture = nullptr;
}

void PropertySheet::SetTexture(int id, const Texture* texture) {
  Entry& e = Slot(id, ShaderPropertyType::Texture);
  e.texture = texture;
}

const PropertySheet::Entry* PropertySheet::Find(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

bool PropertySheet::TryGetFloat(int id, float& out) const {
  const Entry* e = Find(id);
  // There is no conversion: an id last set with SetVector fails here, even if only x matters.
  if (!e || e->type != ShaderPropertyType::Float) return false;
  out = e->value.x;
  return true;
}

bool PropertySheet::TryGetVector(int id, Vector4& out) const {
  const Entry* e = Find(id);
  if (!e || e->type != ShaderPropertyType::Vector) return false;
  out = e->value;
  return true;
}

bool PropertySheet::TryGetTexture(int id, const Texture*& out) const {
  const Entry* e = Find(id);
  if (!e || e->type != ShaderPropertyType::Texture) return false;
  out = e->texture;
  return true;
}

void PropertySheet::Remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace engine
