// How each kind of field is read from a data file (JSON) and how references
// inside it are visited. Include this only in the .cpp files that define a
// class's Reflect function and in the loaders.
//
// Field values in data files:
//   bool, int, float, string      JSON bool, integer, number, string
//   enum                          integer (or a name, with EnumNames<E>)
//   Vector2/3/4, Quaternion       arrays [x, y(, z(, w))]; Quaternion as Euler [pitch, yaw, roll]
//   Color                         [r, g, b(, a)] in 0..1, or "#RRGGBB(AA)"
//   Rect                          [x, y, width, height]
//   std::vector<T>                array
//   Ref<GameObject>               the "id" of an object in the same file, or {"template": name}
//   Ref<SomeComponent>            the same; the component of that class on the object
//   SomeAsset*                    an asset name, or an inline {"type": ..., fields} object
//   reflected struct              an object of its fields
//   null                          an empty reference or a default value
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/core/vector.h"

namespace engine {

/// Where a load is and how to resolve references; errors are logged with the
/// file, the object and the field so that broken data is easy to find.
struct LoadContext {
  std::string file;
  std::string object;
  std::string field;
  /// Resolves an object id local to the file being loaded; null when unknown.
  std::function<GameObject*(const std::string& id)> findObject;
  int errors = 0;

  void Error(std::string_view what);
};

/// Optional names for an enum in data files: specialise with a `names` array.
template <class E>
struct EnumNames {
  static constexpr const char* const* names = nullptr;
  static constexpr int count = 0;
};

namespace detail {

bool LoadFloats(const nlohmann::json& v, float* out, int minCount, int maxCount, LoadContext& ctx);
GameObject* ResolveObjectRef(const nlohmann::json& v, LoadContext& ctx, bool& ok);
Component* FindComponent(GameObject* object, bool (*isA)(Component*));
Asset* ResolveAssetRef(const nlohmann::json& v, LoadContext& ctx, bool& ok);
ObjectId IdOf(GameObject* object);
ObjectId IdOf(Component* component);

template <class T>
bool IsComponentOf(Component* c) {
  return dynamic_cast<T*>(c) != nullptr;
}

template <class T>
concept ReflectedStruct = requires { T::StaticType(); } && !std::is_base_of_v<Component, T> && !std::is_base_of_v<Asset, T>;

}  // namespace detail

template <class F, class Enable>
struct FieldCodec {
  static_assert(sizeof(F) == 0, "no FieldCodec for this field type; add a specialisation");
};

#define ENGINE_SIMPLE_CODEC(Type, Check, Expected)                                        \
  template <>                                                                             \
  struct FieldCodec<Type> {                                                               \
    static constexpr bool kHoldsRefs = false;                                             \
    static bool Load(const nlohmann::json& v, Type& out, LoadContext& ctx) {              \
      if (!(Check)) { ctx.Error("expected " Expected); return false; }                    \
      out = v.get<Type>();                                                                \
      return true;                                                                        \
    }                                                                                     \
  };

ENGINE_SIMPLE_CODEC(bool, v.is_boolean(), "true or false")
ENGINE_SIMPLE_CODEC(int, v.is_number_integer(), "an integer")
ENGINE_SIMPLE_CODEC(float, v.is_number(), "a number")
ENGINE_SIMPLE_CODEC(double, v.is_number(), "a number")
ENGINE_SIMPLE_CODEC(std::string, v.is_string(), "a string")
#undef ENGINE_SIMPLE_CODEC

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, E& out, LoadContext& ctx) {
    if (v.is_number_integer()) { out = static_cast<E>(v.get<int>()); return true; }
    if (v.is_string() && EnumNames<E>::names) {
      std::string s = v.get<std::string>();
      for (int i = 0; i < EnumNames<E>::count; ++i)
        if (s == EnumNames<E>::names[i]) { out = static_cast<E>(i); return true; }
      ctx.Error("unknown enum value \"" + s + "\"");
      return false;
    }
    ctx.Error("expected an enum value (integer)");
    return false;
  }
};

template <>
struct FieldCodec<Vector2> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, Vector2& out, LoadContext& ctx) { return detail::LoadFloats(v, &out.x, 2, 2, ctx); }
};
template <>
struct FieldCodec<Vector3> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, Vector3& out, LoadContext& ctx) { return detail::LoadFloats(v, &out.x, 3, 3, ctx); }
};
template <>
struct FieldCodec<Vector4> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, Vector4& out, LoadContext& ctx) { return detail::LoadFloats(v, &out.x, 4, 4, ctx); }
};
template <>
struct FieldCodec<Rect> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, Rect& out, LoadContext& ctx) { return detail::LoadFloats(v, &out.x, 4, 4, ctx); }
};
template <>
struct FieldCodec<Quaternion> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, Quaternion& out, LoadContext& ctx) {
    Vector3 e;
    if (!detail::LoadFloats(v, &e.x, 3, 3, ctx)) return false;
    out = Quaternion::Euler(e);
    return true;
  }
};
template <>
struct FieldCodec<Color> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, Color& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr bool kHoldsRefs = FieldCodec<T>::kHoldsRefs;
  static bool Load(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
    if (!v.is_array()) { ctx.Error("expected an array"); return false; }
    out.clear();
    out.resize(v.size());
    bool ok = true;
    std::string field = ctx.field;
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      ok = FieldCodec<T>::Load(v[i], out[i], ctx) && ok;
    }
    ctx.field = field;
    return ok;
  }
  static void VisitRefs(std::vector<T>& value, const RefVisitor& visit) {
    if constexpr (FieldCodec<T>::kHoldsRefs)
      for (auto& e : value) FieldCodec<T>::VisitRefs(e, visit);
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static constexpr bool kHoldsRefs = true;
  static bool Load(const nlohmann::json& v, Ref<GameObject>& out, LoadContext& ctx) {
    bool ok = true;
    GameObject* o = detail::ResolveObjectRef(v, ctx, ok);
    out.RawId() = o ? detail::IdOf(o) : ObjectId{};
    return ok;
  }
  static void VisitRefs(Ref<GameObject>& value, const RefVisitor& visit) { visit(value.RawId()); }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr bool kHoldsRefs = true;
  static bool Load(const nlohmann::json& v, Ref<C>& out, LoadContext& ctx) {
    bool ok = true;
    GameObject* o = detail::ResolveObjectRef(v, ctx, ok);
    out.RawId() = {};
    if (!o) return ok;
    Component* c = detail::FindComponent(o, &detail::IsComponentOf<C>);
    if (!c) {
      ctx.Error("the referenced object has no component of the field's class");
      return false;
    }
    out.RawId() = detail::IdOf(c);
    return true;
  }
  static void VisitRefs(Ref<C>& value, const RefVisitor& visit) { visit(value.RawId()); }
};

template <class A>
struct FieldCodec<A*, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static constexpr bool kHoldsRefs = false;
  static bool Load(const nlohmann::json& v, A*& out, LoadContext& ctx) {
    bool ok = true;
    Asset* a = detail::ResolveAssetRef(v, ctx, ok);
    out = nullptr;
    if (!a) return ok;
    out = dynamic_cast<A*>(a);
    if (!out) {
      ctx.Error("the referenced asset is not a " + A::StaticType().name);
      return false;
    }
    return true;
  }
};

template <detail::ReflectedStruct S>
struct FieldCodec<S> {
  static constexpr bool kHoldsRefs = true;  // visited field by field; cheap when none hold refs
  static bool Load(const nlohmann::json& v, S& out, LoadContext& ctx) {
    if (!v.is_object()) { ctx.Error("expected an object"); return false; }
    const TypeInfo& type = S::StaticType();
    bool ok = true;
    std::string field = ctx.field;
    for (auto it = v.begin(); it != v.end(); ++it) {
      ctx.field = field + "." + it.key();
      const FieldInfo* f = type.FindField(it.key());
      if (!f) { ctx.Error("unknown field of " + type.name); ok = false; continue; }
      ok = f->load(&out, it.value(), ctx) && ok;
    }
    ctx.field = field;
    return ok;
  }
  static void VisitRefs(S& value, const RefVisitor& visit) {
    for (const auto& f : S::StaticType().fields)
      if (f.visitRefs) f.visitRefs(&value, visit);
  }
};

/// Loads every key of `json` (but those in `skip`) into the reflected object `self` of `type`.
bool LoadFields(const TypeInfo& type, void* self, const nlohmann::json& json, LoadContext& ctx,
                std::initializer_list<std::string_view> skip = {});

}  // namespace engine
