// Ref<T>: the weak handle every stored reference to a scene object or a
// component goes through (fields, statics, callback captures). It reads as
// empty as soon as its object is destroyed (even before the end-of-frame
// flush), so nothing ever dereferences a dead object.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/object_id.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object);  // defined in object.h, which knows Object
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : id_(other.Id()) {}

  /// The object, or nullptr when it is gone. Valid for the current call only.
  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferenced a Ref whose object is gone");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  /// Identity, not liveness: two refs to one object compare equal even after it died.
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  ObjectId Id() const { return id_; }
  /// Engine use: lets instantiation remap references into a copied hierarchy.
  ObjectId& RawId() { return id_; }
  void Reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace engine
