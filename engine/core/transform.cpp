// Transform placement maths and hierarchy edits.
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Drops the Euler hint, since the angles stored earlier no longer describe this rotation.
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.Normalized();
  hasEulerHint_ = false;
}

// One rotation has several Euler triples, so angles that were set explicitly are read back from
// the hint, wrapped to one turn: -90 reads as 270. Without a hint they are derived from the
// quaternion.
Vector3 Transform::localEulerAngles() const {
  if (hasEulerHint_)
    return {Mathf::Repeat360(eulerHint_.x), Mathf::Repeat360(eulerHint_.y), Mathf::Repeat360(eulerHint_.z)};
  return localRotation_.EulerAngles();
}

void Transform::SetLocalEulerAngles(const Vector3& e) {
  localRotation_ = Quaternion::Euler(e);
  eulerHint_ = e;
  hasEulerHint_ = true;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  // The inverse of position(): the world point is brought into the parent's space, as
  // localPosition_ is relative to the parent.
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
}

Quaternion Transform::rotation() const {
  // Normalised at each level so that rounding errors do not build up along a deep chain.
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so local is inverse(parent) * q.
  if (parent_) SetLocalRotation(Quaternion::Inverse(parent_->rotation()) * q);
  else SetLocalRotation(q);
}

// Only a root can use the hint, because there local and world angles are the same.
Vector3 Transform::eulerAngles() const {
  if (!parent_) return localEulerAngles();
  return rotation().EulerAngles();
}

void Transform::SetEulerAngles(const Vector3& e) {
  if (!parent_) {
    SetLocalEulerAngles(e);
    return;
  }
  SetRotation(Quaternion::Euler(e));
}

// Multiplies the scales axis by axis up the chain and ignores rotations, so it is only approximate
// when a rotated object sits under a non-uniformly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

// Nothing is cached: each call walks up to the root, so the cost grows with depth.
Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (gameObject_->isTemplate() || (newParent && newParent->gameObject_->isTemplate())) {
    Log::Error("SetParent: templates cannot be re-parented");
    return;
  }
  // The walk starts at newParent itself, so this also refuses making an object its own parent,
  // which would turn every upward walk into an endless loop.
  for (const Transform* t = newParent; t; t = t->parent_)
    if (t == this) {
      Log::Error("SetParent: " + gameObject_->name() + " cannot become a child of its own descendant");
      return;
    }
  // Must be read before parent_ changes, because all three are computed through the parent chain.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  World& w = World::Get();
  // A transform is listed in exactly one place, its parent's children or the world's roots, so it
  // leaves the old list before joining the new one.
  if (parent_) std::erase(parent_->children_, this);
  else w.DetachRoot(gameObject_);
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    w.AttachRoot(gameObject_);
  }
  if (worldPositionStays) {
    // Saved because SetRotation goes through SetLocalRotation, which clears the hint.
    bool hint = hasEulerHint_;
    Vector3 e = eulerHint_;
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (!parent_ && hint) {  // back at the root with the same world rotation: keep the read-back
      hasEulerHint_ = true;
      eulerHint_ = e;
    }
    // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. A parent axis
    // of 0 gives 0 instead of a division by zero.
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  // Activation follows the new parent.
  bool wasActive = gameObject_->activeInHierarchy();
  bool parentActive = parent_ ? parent_->gameObject_->activeInHierarchy() : true;
  bool nowActive = gameObject_->activeSelf() && parentActive;
  // Acts only on a change, so a move between two active parents triggers neither call.
  if (nowActive && !wasActive) w.ActivateTree(gameObject_);
  else if (!nowActive && wasActive) w.DeactivateTree(gameObject_);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Takes one name per level and recurses with the rest of the path. If several children share a
// name, a later one is tried when the first has no match for the rest. Objects no longer alive are
// skipped.
Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (!c->gameObject_->IsAlive() || c->gameObject_->name() != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* f = c->Find(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else {
    const World& w = World::Get();
    // Kept objects are listed apart from the scene's roots, so a root's index counts only within
    // its own list.
    const auto& roots = gameObject_->keptAcrossLoads_ ? w.KeptRoots() : w.Roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == gameObject_) return static_cast<int>(i);
    return 0;
  }
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order follows creation
  auto& list = parent_->children_;
  std::erase(list, this);
  // The index applies to the list without this transform: moving A to 1 in A, B, C gives B, A, C.
  // Clamping after the erase keeps the insert position valid.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  // The count is one too high once this child is removed, and SetSiblingIndex clamps it to the
  // end.
  SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Starts at this transform, so it counts as a child of itself. A null `other` gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace engine
