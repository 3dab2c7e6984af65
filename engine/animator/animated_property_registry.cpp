// The property table behind animation curves, and the core's own properties.
#include "engine/animator/animated_property_registry.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_info.h"

namespace engine {
namespace {

// Maps textual paths to pairs of plain float getters and setters through one process-wide table,
// then binds such a pair to the id of an object or component. Registration ends in Put, while
// IsKnown and Resolve share Find, so both accept the same paths. The accessors cast their Object
// argument without a check and rely on Resolve to pair them with an id of the matching kind.
struct Entry {
  const TypeInfo* type = nullptr;  // null: a property of the object itself
  std::string property;
  AnimatedProperty::Getter get = nullptr;
  AnimatedProperty::Setter set = nullptr;
};

// The function-local static is built on first use, so registration does not depend on static
// initialization order across source files.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// Matches the exact type only; walking up to base classes is left to Find. The pointer goes into
// the vector and may dangle once Put appends, so Find copies the functions out.
const Entry* FindEntry(const TypeInfo* type, std::string_view property) {
  for (const Entry& e : Entries())
    if (e.type == type && e.property == property) return &e;
  return nullptr;
}

// Replacing in place keeps each type and property pair unique, so FindEntry's first match is the
// only one.
void Put(Entry entry) {
  for (Entry& e : Entries())
    if (e.type == entry.type && e.property == entry.property) {
      e = std::move(entry);
      return;
    }
  Entries().push_back(std::move(entry));
}

// Valid only for entries with a null type, because for those Resolve stores the GameObject's own
// id.
GameObject& AsObject(Object& o) { return static_cast<GameObject&>(o); }
const GameObject& AsObject(const Object& o) { return static_cast<const GameObject&>(o); }

float GetEnabled(const Object& o) { return static_cast<const Component&>(o).enabled() ? 1.0f : 0.0f; }
// Curves deliver floats, so the flag switches at the midpoint: 0.49 disables, 0.5 enables.
void SetEnabled(Object& o, float v) { static_cast<Component&>(o).SetEnabled(v >= 0.5f); }

struct Lookup {
  const TypeInfo* type = nullptr;  // the component class the path names; null for object properties
  AnimatedProperty::Getter get = nullptr;
  AnimatedProperty::Setter set = nullptr;
};

// Object properties first; then "<Class>.<property>" registered on the class
// or on one of its bases (a colour registered on the drawn-element base
// reaches every kind of element), and "<Class>.enabled" for every component.
bool Find(std::string_view path, Lookup& out) {
  // The whole path is tried before it is split; otherwise "localScale.x" would be read as property
  // "x" of a class "localScale".
  if (const Entry* e = FindEntry(nullptr, path)) {
    out = Lookup{nullptr, e->get, e->set};
    return true;
  }
  // Splits at the first dot, so the property may contain dots itself: "Image.color.a" gives
  // "Image" and "color.a".
  const size_t dot = path.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view className = path.substr(0, dot), property = path.substr(dot + 1);
  const TypeInfo* type = TypeRegistry::Find(className);
  if (!type || type->kind != TypeKind::Component) return false;
  // Walks from the named class upwards, so a property registered on a subclass wins over the same
  // one on its base.
  for (const TypeInfo* t = type; t; t = t->base)
    if (const Entry* e = FindEntry(t, property)) {
      // Returns the named class, not the base where the entry was found; looking up the base on
      // the object could pick a different component.
      out = Lookup{type, e->get, e->set};
      return true;
    }
  // Tested last, so a class or base can register its own "enabled" and override this fallback.
  if (property == "enabled") {
    out = Lookup{type, &GetEnabled, &SetEnabled};
    return true;
  }
  return false;
}

}  // namespace

void AnimatedPropertyRegistry::RegisterObjectProperty(std::string_view path, AnimatedProperty::Getter get,
                                                      AnimatedProperty::Setter set) {
  Put(Entry{nullptr, std::string(path), get, set});
}

void AnimatedPropertyRegistry::RegisterComponentProperty(const TypeInfo& type, std::string_view property,
                                                         AnimatedProperty::Getter get, AnimatedProperty::Setter set) {
  // Keeps the address of the type, which must therefore outlive the table; the property name is
  // copied.
  Put(Entry{&type, std::string(property), get, set});
}

void AnimatedPropertyRegistry::RegisterCoreProperties() {
  using P = AnimatedProperty;
  // Each vector setter below reads all three axes, changes one and writes them back: y = 5 on (1,
  // 2, 3) gives (1, 5, 3). Curves for separate axes can thus be applied one after another.
  auto reg = [](const char* path, P::Getter g, P::Setter s) { RegisterObjectProperty(path, g, s); };

  reg("localPosition.x", [](const Object& o) { return AsObject(o).transform().localPosition().x; },
      [](Object& o, float v) { Transform& t = AsObject(o).transform(); Vector3 p = t.localPosition(); p.x = v; t.SetLocalPosition(p); });
  reg("localPosition.y", [](const Object& o) { return AsObject(o).transform().localPosition().y; },
      [](Object& o, float v) { Transform& t = AsObject(o).transform(); Vector3 p = t.localPosition(); p.y = v; t.SetLocalPosition(p); });
  reg("localPosition.z", [](const Object& o) { return AsObject(o).transform().localPosition().z; },
      [](Object& o, float v) { Transform& t = AsObject(o).transform(); Vector3 p = t.localPosition(); p.z = v; t.SetLocalPosition(p); });

  reg("localScale.x", [](const Object& o) { return AsObject(o).transform().localScale().x; },
      [](Object& o, float v) { Transform& t = AsObject(o).transform(); Vector3 s = t.localScale(); s.x = v; t.SetLocalScale(s); });
  reg("localScale.y", [](const Object& o) { return AsObject(o).transform().localScale().y; },
      [](Object& o, float v) { Transform& t = AsObject(o).transform(); Vector3 s = t.localScale(); s.y = v; t.SetLocalScale(s); });
  reg("localScale.z", [](const Object& o) { return AsObject(o).transform().localScale().z; },
      [](Object& o, float v) { Transform& t = AsObject(o).transform(); Vector3 s = t.localScale(); s.z = v; t.SetLocalScale(s); });

  // Euler angles go through the transform's read-back hint, so writing one axis
  // keeps the other two exactly as they were set.
  reg("localEulerAngles.x", [](const Object& o) { return AsObject(o).transform().localEulerAngles().x; },
      [](Object& o, float v) { Transform& t = AsObject(o).transform(); Vector3 e = t.localEulerAngles(); e.x = v; t.SetLocalEulerAngles(e); });
  reg("localEulerAngles.y", [](const Object& o) { return AsObject(o).transform().localEulerAngles().y; },
      [](Object& o, float v) { Transform& t = AsObject(o).transform(); Vector3 e = t.localEulerAngles(); e.y = v; t.SetLocalEulerAngles(e); });
  reg("localEulerAngles.z", [](const Object& o) { return AsObject(o).transform().localEulerAngles().z; },
      [](Object& o, float v) { Transform& t = AsObject(o).transform(); Vector3 e = t.localEulerAngles(); e.z = v; t.SetLocalEulerAngles(e); });

  // The active flag: on at 0.5 and above. Writing an unchanged flag costs
  // nothing (SetActive ignores it), so a held pose does not re-run callbacks.
  reg("active", [](const Object& o) { return AsObject(o).activeSelf() ? 1.0f : 0.0f; },
      [](Object& o, float v) { AsObject(o).SetActive(v >= 0.5f); });
}

bool AnimatedPropertyRegistry::IsKnown(std::string_view path) {
  Lookup found;
  return Find(path, found);
}

bool AnimatedPropertyRegistry::Resolve(GameObject& object, std::string_view path, AnimatedProperty& out) {
  // Cleared first, so a failed call does not leave an earlier binding in place.
  out = AnimatedProperty{};
  Lookup found;
  if (!Find(path, found)) return false;
  if (!found.type) {
    out = AnimatedProperty{object.GetInstanceId(), found.set, found.get};
    return true;
  }
  Component* c = object.GetComponent(*found.type);
  if (!c) return false;
  // Binds to this component's id, so a component added later in its place is not driven until the
  // path is resolved again.
  out = AnimatedProperty{c->GetInstanceId(), found.set, found.get};
  return true;
}

}  // namespace engine
