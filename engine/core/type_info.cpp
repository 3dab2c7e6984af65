// The type registry and field/method lookups.
#include "engine/core/type_info.h"

#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

// Keeps one process-wide table from class name to type info and answers lookups by type, field,
// method and base. The table is a function-local static, so it is ready even when a static
// initialiser in another .cpp registers the first type.
std::unordered_map<std::string, TypeInfo*>& Types() {
  static std::unordered_map<std::string, TypeInfo*> types;
  return types;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  // Later entries (a derived class) win over the base's of the same name.
  for (auto it = methods.rbegin(); it != methods.rend(); ++it)
    if (it->name == methodName) return &*it;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(std::string(name));
  return it == Types().end() ? nullptr : it->second;
}

void TypeRegistry::Add(TypeInfo* info) {
  // emplace leaves an existing entry alone, so on a clash the first class keeps the name and the
  // second is only logged.
  auto [it, inserted] = Types().emplace(info->name, info);
  if (!inserted && it->second != info) Log::Error("Two classes are registered under the name " + info->name);
}

}  // namespace engine
