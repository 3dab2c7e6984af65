// Transform: the placement of a GameObject and its place in the hierarchy.
// Each GameObject owns exactly one; it is not a separate component. World
// values are computed from the parent chain when asked.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  // --- Local placement -------------------------------------------------------
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
  /// Local Euler angles in degrees, each in [0, 360); gives back exactly what was
  /// last set (wrapped), as long as the rotation was not changed another way since.
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& e);

  // --- World placement -------------------------------------------------------
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& e);
  /// World scale, ignoring rotation skew.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

  /// Moves by `delta` in world space.
  void Translate(const Vector3& delta) { SetPosition(position() + delta); }
  /// Rotates by Euler angles in local space.
  void Rotate(const Vector3& euler) { SetLocalRotation(localRotation_ * Quaternion::Euler(euler)); }
  void LookAt(const Vector3& target, const Vector3& up = Vector3::Up());

  // --- Hierarchy -------------------------------------------------------------
  Transform* parent() const { return parent_; }
  /// Re-parents (null: to the scene root). With worldPositionStays the world
  /// placement is kept, otherwise the local one. Refuses cycles and templates.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// A descendant by name, or a path "a/b/c" of names; null when missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* other) const;
  Transform* root();

 private:
  friend class GameObject;
  friend class World;

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Vector3 eulerHint_{};
  bool hasEulerHint_ = true;  // identity rotation reads back as (0, 0, 0)
};

}  // namespace engine
