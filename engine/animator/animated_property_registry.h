// AnimatedPropertyRegistry: the properties an animation clip can drive, by
// path. A path names either a property of the object itself ("localScale.x",
// "localEulerAngles.z", "active") or a property of one of its components,
// prefixed by the component's class name ("Image.color.a", "CanvasGroup.alpha").
// A property registered on a class serves its subclasses too: the colour of
// the drawn-element base is "Image.color.a" and "Text.color.a" alike.
// "<Class>.enabled" works for every registered component class.
//
// A path is resolved once per bound object into a target id and a plain
// setter/getter pair; evaluating a bound property afterwards costs one id
// lookup and one indirect call, and never allocates.
//
// Registration is process-wide and idempotent (a second registration of a
// path replaces the first); modules register their properties from their
// Install function, before clips that use them are loaded.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class TypeInfo;

/// One property of one object, resolved: what to write and how.
struct AnimatedProperty {
  using Setter = void (*)(Object& target, float value);
  using Getter = float (*)(const Object& target);

  ObjectId target;  ///< the GameObject or the component written
  Setter set = nullptr;
  Getter get = nullptr;

  /// The target if it still lives; valid for the current call only.
  Object* Target() const { return ObjectRegistry::Resolve(target); }
  bool IsBound() const { return set != nullptr; }
};

class AnimatedPropertyRegistry {
 public:
  /// Registers a property of the object itself (its transform or flags) under `path`.
  static void RegisterObjectProperty(std::string_view path, AnimatedProperty::Getter get,
                                     AnimatedProperty::Setter set);
  /// Registers `property` of the component class `type`, reachable as "<type name>.<property>".
  static void RegisterComponentProperty(const TypeInfo& type, std::string_view property,
                                        AnimatedProperty::Getter get, AnimatedProperty::Setter set);
  /// Registers the transform, active-flag and "<Class>.enabled" properties (done by InstallAnimator).
  static void RegisterCoreProperties();

  /// True when `path` names a registered property (the object it lives on is not checked).
  static bool IsKnown(std::string_view path);
  /// Resolves `path` on `object`; false (and `out` unbound) when the path is unknown
  /// or the object has no component of the class it names.
  static bool Resolve(GameObject& object, std::string_view path, AnimatedProperty& out);
};

}  // namespace engine
