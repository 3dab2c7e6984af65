// Object: the base of scene objects and components. It owns the object's
// registry slot (see object_id.h) and gives the engine-wide operations on
// objects: destroy, instantiate, keep across scene loads.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const TypeInfo& GetType() const = 0;
  ObjectId GetInstanceId() const { return id_; }
  /// False once destroyed, including while the destruction waits for the end of the frame.
  bool IsAlive() const { return ObjectRegistry::Resolve(id_) == this; }

  /// Destroys a scene object (with its children) or removes a component, at the
  /// end of the frame; references to it read as gone at once. A delay in
  /// seconds of scaled time postpones it.
  static void Destroy(Object* object, float delay = 0.0f);
  /// Destroys at once, running the callbacks now. Not for use inside frame callbacks
  /// of the object itself.
  static void DestroyImmediate(Object* object);
  /// Copies `original` (a template or a scene object) with its children and its
  /// components' fields; references inside the copied hierarchy point into the copy.
  /// The copy is named after the original plus "(copy)" and placed under `parent`
  /// (the scene root when null) with the original's local placement.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  /// The same, placed at a world position and rotation.
  static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  /// Keeps a root object (and its children) across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

 private:
  ObjectId id_;
};

template <class T>
Ref<T>::Ref(T* object) : id_(object ? static_cast<const Object*>(object)->GetInstanceId() : ObjectId{}) {}

}  // namespace engine
