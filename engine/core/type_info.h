// Run-time type information for engine and game classes: the class name used
// in data files, the execution order of a component class, the editor-set
// fields (loaded from JSON and copied by instantiation) and the member
// functions callable by name (delayed calls, messages, button bindings and
// animation events).
//
// A class opts in with ENGINE_OBJECT(ClassName) in its body and, for fields
// and methods, a static `void Reflect(TypeBuilder<ClassName>&)` defined in
// its .cpp (which includes engine/core/field_codec.h). Types named in data
// files are registered once with TypeRegistry::Register<T>() before loading.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class Asset;
class GameObject;
struct PointerEventData;
struct LoadContext;

/// The argument of a call by name: none, one plain value, or a scene object.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

enum class TypeKind { Component, Asset, Struct };

/// Which frame callbacks a component class overrides; the engine lists only those.
enum CallbackFlags : unsigned {
  kCallbackUpdate = 1u << 0,
  kCallbackLateUpdate = 1u << 1,
  kCallbackFixedUpdate = 1u << 2,
  kCallbackPointerDown = 1u << 3,
  kCallbackPointerUp = 1u << 4,
  kCallbackPointerClick = 1u << 5,
  kCallbackDrag = 1u << 6,
};

/// Visits every object id held by a field, so instantiation can remap it.
using RefVisitor = std::function<void(ObjectId&)>;

struct FieldInfo {
  std::string name;
  /// Loads the field of `self` from JSON; logs through the context and returns false on error.
  std::function<bool(void* self, const nlohmann::json& value, LoadContext& ctx)> load;
  /// Copies the field from `src` to `dst` (same class).
  std::function<void(void* dst, const void* src)> copy;
  /// Visits the object ids the field holds; empty when it holds none.
  std::function<void(void* self, const RefVisitor& visit)> visitRefs;
};

struct MethodInfo {
  std::string name;
  std::function<void(Component* self, const MethodArg& arg)> call;
};

class TypeInfo {
 public:
  std::string name;
  TypeKind kind = TypeKind::Struct;
  const TypeInfo* base = nullptr;
  int executionOrder = 0;
  unsigned callbacks = 0;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  Component* (*createComponent)() = nullptr;
  Asset* (*createAsset)() = nullptr;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  /// True when this type is `other` or derives from it (as declared with Base<>()).
  bool IsA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  /// Makes T known by name to the loaders; returns its type info.
  template <class T>
  static const TypeInfo& Register() {
    return T::StaticType();
  }
  /// The registered type called `name`, or nullptr.
  static const TypeInfo* Find(std::string_view name);

  /// Builds T's info once (called from T::StaticType()).
  template <class T>
  static const TypeInfo& Build(const char* name);

 private:
  static void Add(TypeInfo* info);
};

/// The pointer a field function receives: Component* for components,
/// Asset* for assets, T* for plain structs.
template <class T>
using ReflectSelf =
    std::conditional_t<std::is_base_of_v<Component, T>, Component, std::conditional_t<std::is_base_of_v<Asset, T>, Asset, T>>;

template <class T>
void* ToReflectSelf(T* p) {
  return static_cast<void*>(static_cast<ReflectSelf<T>*>(p));
}

template <class T>
T* FromReflectSelf(void* p) {
  return static_cast<T*>(static_cast<ReflectSelf<T>*>(p));
}

template <class T>
const T* FromReflectSelf(const void* p) {
  return static_cast<const T*>(static_cast<const ReflectSelf<T>*>(p));
}

}  // namespace engine

/// Declares the type hooks of a reflected class; put it first in the class body.
#define ENGINE_OBJECT(T)                                                        \
 public:                                                                        \
  static const ::engine::TypeInfo& StaticType() {                               \
    static const ::engine::TypeInfo& info = ::engine::TypeRegistry::Build<T>(#T); \
    return info;                                                                \
  }                                                                             \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }   \
                                                                                \
 private:

/// The same for plain structs (no virtual GetType).
#define ENGINE_STRUCT(T)                                                        \
  static const ::engine::TypeInfo& StaticType() {                               \
    static const ::engine::TypeInfo& info = ::engine::TypeRegistry::Build<T>(#T); \
    return info;                                                                \
  }

#include "engine/core/type_builder.h"

/// Registers a class by name for the data files from a static initialiser in
/// its .cpp (the game library is linked whole, so every such unit is kept).
#define ENGINE_REGISTER_TYPE(T) \
  [[maybe_unused]] static const bool engine_registered_##T = (::engine::TypeRegistry::Register<T>(), true)
