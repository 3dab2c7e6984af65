// Generation-checked identity of engine objects. Every scene object and
// component has a slot in one process-wide registry; a slot's generation
// grows each time its object dies, so an old id never resolves to a newer
// object that reuses the slot.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Object;

struct ObjectId {
  uint32_t index = 0;       ///< slot + 1; 0 is the empty id
  uint32_t generation = 0;

  constexpr bool IsEmpty() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

struct ObjectIdHash {
  size_t operator()(const ObjectId& id) const { return (static_cast<size_t>(id.index) << 32) ^ id.generation; }
};

/// The registry behind ObjectId. Engine-internal: game code uses Ref<T>.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  /// The live object, or nullptr when it was destroyed or is awaiting destruction.
  static Object* Resolve(ObjectId id);
  /// The object even while it awaits destruction (engine use during teardown).
  static Object* ResolveDying(ObjectId id);
  static void MarkDying(ObjectId id);
  static bool IsDying(ObjectId id);
  /// Frees the slot; every id of it reads as gone from now on.
  static void Release(ObjectId id);
  static size_t LiveCount();
};

}  // namespace engine
