// TypeBuilder<T>: what a class's Reflect function uses to declare its fields,
// its methods callable by name, its base class and its execution order.
// Included by type_info.h; the field functions are instantiated in .cpp files
// that include engine/core/field_codec.h.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

namespace engine {

template <class F, class Enable = void>
struct FieldCodec;

namespace detail {

template <class T>
bool ArgAs(const MethodArg& arg, T& out) {
  if (const T* v = std::get_if<T>(&arg)) { out = *v; return true; }
  return false;
}

/// Converts a call-by-name argument to the parameter type, leniently between numbers.
template <class P>
std::decay_t<P> ConvertArg(const MethodArg& arg) {
  using D = std::decay_t<P>;
  D out{};
  if constexpr (std::is_same_v<D, bool>) {
    if (!ArgAs(arg, out)) { int i = 0; if (ArgAs(arg, i)) out = i != 0; }
  } else if constexpr (std::is_same_v<D, int>) {
    if (!ArgAs(arg, out)) { float f = 0; bool b = false; if (ArgAs(arg, f)) out = static_cast<int>(f); else if (ArgAs(arg, b)) out = b ? 1 : 0; }
  } else if constexpr (std::is_same_v<D, float>) {
    if (!ArgAs(arg, out)) { int i = 0; if (ArgAs(arg, i)) out = static_cast<float>(i); }
  } else if constexpr (std::is_same_v<D, std::string>) {
    ArgAs(arg, out);
  } else if constexpr (std::is_same_v<D, Ref<GameObject>>) {
    ArgAs(arg, out);
  } else if constexpr (std::is_pointer_v<D> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, GameObject>) {
    // Dependent on D so that GameObject need only be complete where a method is registered.
    Ref<std::remove_cv_t<std::remove_pointer_t<D>>> ref;
    if (ArgAs(arg, ref)) out = ref.Get();
  } else if constexpr (std::is_enum_v<D>) {
    int i = 0;
    if (ArgAs(arg, i)) out = static_cast<D>(i);
  } else {
    static_assert(sizeof(D) == 0,
                  "methods callable by name take no argument or one bool, int, float, enum, string or GameObject");
  }
  return out;
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// Declares an editor-set field: loaded from data files by `name` and copied by instantiation.
  template <class F>
  TypeBuilder& Field(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.load = [member](void* self, const nlohmann::json& value, LoadContext& ctx) {
      return FieldCodec<F>::Load(value, FromReflectSelf<T>(self)->*member, ctx);
    };
    f.copy = [member](void* dst, const void* src) { FromReflectSelf<T>(dst)->*member = FromReflectSelf<T>(src)->*member; };
    if constexpr (FieldCodec<F>::kHoldsRefs) {
      f.visitRefs = [member](void* self, const RefVisitor& visit) {
        FieldCodec<F>::VisitRefs(FromReflectSelf<T>(self)->*member, visit);
      };
    }
    Replace(std::move(f));
    return *this;
  }

  /// Declares a member function callable by name (no argument, or one plain value).
  template <class R, class... A>
  TypeBuilder& Method(const char* name, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "methods callable by name take at most one argument");
    MethodInfo m;
    m.name = name;
    m.call = [fn](Component* self, const MethodArg& arg) {
      T* t = static_cast<T*>(self);
      if constexpr (sizeof...(A) == 0) {
        (void)arg;
        (t->*fn)();
      } else {
        (t->*fn)(detail::ConvertArg<A...>(arg));
      }
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  /// Inherits the fields and methods of the base class B (call it first).
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& b = B::StaticType();
    info_.base = &b;
    info_.executionOrder = b.executionOrder;
    for (const auto& f : b.fields) info_.fields.push_back(f);
    for (const auto& m : b.methods) info_.methods.push_back(m);
    return *this;
  }

  /// Lower runs first; every class without one runs at 0.
  TypeBuilder& ExecutionOrder(int order) {
    info_.executionOrder = order;
    return *this;
  }

  TypeInfo& Info() { return info_; }

 private:
  void Replace(FieldInfo&& f) {
    for (auto& existing : info_.fields)
      if (existing.name == f.name) { existing = std::move(f); return; }
    info_.fields.push_back(std::move(f));
  }

  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeRegistry::Build(const char* name) {
  auto* info = new TypeInfo();  // lives for the process, like the class itself
  info->name = name;
  if constexpr (std::is_base_of_v<Component, T>) {
    info->kind = TypeKind::Component;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->createComponent = []() -> Component* { return new T(); };
  } else if constexpr (std::is_base_of_v<Asset, T>) {
    info->kind = TypeKind::Asset;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->createAsset = []() -> Asset* { return new T(); };
  } else {
    info->kind = TypeKind::Struct;
  }
  TypeBuilder<T> builder(*info);
  if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
  if constexpr (std::is_base_of_v<Component, T>) {
    // A class lists a frame callback when it (or a base below Component) overrides it.
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) info->callbacks |= kCallbackUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) info->callbacks |= kCallbackLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) info->callbacks |= kCallbackFixedUpdate;
    using PointerHook = void (Component::*)(const PointerEventData&);
    if (!std::is_same_v<decltype(&T::OnPointerDown), PointerHook>) info->callbacks |= kCallbackPointerDown;
    if (!std::is_same_v<decltype(&T::OnPointerUp), PointerHook>) info->callbacks |= kCallbackPointerUp;
    if (!std::is_same_v<decltype(&T::OnPointerClick), PointerHook>) info->callbacks |= kCallbackPointerClick;
    if (!std::is_same_v<decltype(&T::OnDrag), PointerHook>) info->callbacks |= kCallbackDrag;
  }
  Add(info);
  return *info;
}

}  // namespace engine
