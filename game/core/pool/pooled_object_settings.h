// PooledObjectSettings: how a pool hands a copy out: whether to activate it,
// which activity test counts a copy as in use, and the parent and placement
// to give it. Setters store a value, switch its flag on and chain; a pool
// applies them in the order parent, world position, local position, Euler
// angles, local scale, then the activation.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector.h"

class PooledObjectSettings {
 public:
  /// Activates the copy; a copy is in use when it is active by its own flag.
  PooledObjectSettings() = default;
  /// Every apply flag off.
  PooledObjectSettings(bool activate, bool useActiveOnHierarchy);

  PooledObjectSettings& SetActivate(bool value);
  /// World position.
  PooledObjectSettings& SetPosition(engine::Vector3 value);
  PooledObjectSettings& SetLocalPosition(engine::Vector3 value);
  /// World Euler angles in degrees.
  PooledObjectSettings& SetEulerRotation(engine::Vector3 value);
  PooledObjectSettings& SetLocalScale(engine::Vector3 value);
  /// The new parent (null: the scene root). The copy keeps its world placement.
  PooledObjectSettings& SetParrent(engine::Transform* value);

  /// The parent to apply, null for the scene root (or when the parent is gone).
  engine::Transform* Parrent() const;

  bool activate = true;
  /// In use when active in the hierarchy, otherwise when active by its own flag.
  bool useActiveOnHierarchy = false;
  engine::Vector3 position{};
  bool applyPosition = false;
  engine::Vector3 localPosition{};
  bool applyLocalPosition = false;
  engine::Vector3 eulerRotation{};
  bool applyEulerRotation = false;
  engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
  bool applyLocalScale = false;
  /// The parent's object (a transform is not an engine object of its own).
  engine::Ref<engine::GameObject> parrent;
  bool applyParrent = false;
};
