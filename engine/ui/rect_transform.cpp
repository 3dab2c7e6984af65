// RectTransform layout maths; see rect_transform.h.
#include "engine/ui/rect_transform.h"

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"

namespace engine::ui {
namespace {

// Works out a rectangle from its parent's rectangle and writes the resulting place into the
// object's Transform. Sizes are computed on demand by walking up the parents, so only positions
// have to be pushed down again when something changes. Setters store their value, update the local
// position where it depends on it, then re-lay the children. The local position and
// appliedReference_ belong together: the anchored position is their difference, so code that moves
// one for layout must update the other. Templates keep plain stored values and are never laid out.
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Xy(const Vector3& v) { return {v.x, v.y}; }

}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_);
  t.Field("anchorMax", &RectTransform::anchorMax_);
  t.Field("pivot", &RectTransform::pivot_);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
  t.Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::Awake() { Relayout(); }

// Looks at the direct parent only: an object without a RectTransform in between cuts the element
// off from rects further up.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* p = drivenByCanvas_ ? nullptr : parentRect();
  return p ? p->rect().size() : Vector2{};
}

// Nothing is cached, so the size follows the parent at once. With a parent 800 wide, anchors 0 to
// 1, size delta -20 and pivot 0.5, the width is 780 and x is -390.
Rect RectTransform::rect() const {
  Vector2 size = Mul(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The pivot picks a point between the two anchors. With a parent rect from -400 to 400, anchors
// 0.25 and 0.75 span -200 to 200, and pivot 0 gives -200. Only the parent's rect is used, so the
// parent need not have been placed first.
Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = drivenByCanvas_ ? nullptr : parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vector2 origin{pr.x, pr.y};
  Vector2 lo = origin + Mul(pr.size(), anchorMin_);
  Vector2 hi = origin + Mul(pr.size(), anchorMax_);
  return lo + Mul(hi - lo, pivot_);
}

void RectTransform::EnsureApplied() const {
  if (!applied_ && !gameObject()->isTemplate()) ApplyFirstLayout();
}

void RectTransform::ApplyFirstLayout() const {
  applied_ = true;
  Transform& t = transform();
  Vector3 lp = t.localPosition();
  if (drivenByCanvas_ || !parentRect()) {
    // Not placed by anchors: the transform's position is the anchored position.
    appliedReference_ = {};
    const_cast<RectTransform*>(this)->anchoredPosition_ = Xy(lp);
    return;
  }
  appliedReference_ = AnchorReference();
  Vector2 p = appliedReference_ + anchoredPosition_;
  t.SetLocalPosition({p.x, p.y, lp.z});
}

Vector2 RectTransform::anchoredPosition() const {
  if (gameObject()->isTemplate()) return anchoredPosition_;
  EnsureApplied();
  // Subtracts the reference last applied, not a fresh one, so a parent that has changed size since
  // does not alter the reading before the next layout pass.
  return Xy(transform().localPosition()) - appliedReference_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  if (gameObject()->isTemplate()) return;
  EnsureApplied();
  // The reference is refreshed before the position is written, so v counts from where the anchors
  // are now.
  if (!drivenByCanvas_) appliedReference_ = AnchorReference();
  Vector3 lp = transform().localPosition();
  Vector2 p = appliedReference_ + v;
  transform().SetLocalPosition({p.x, p.y, lp.z});
}

void RectTransform::RelayoutSelf() {
  if (!applied_) {
    ApplyFirstLayout();
    return;
  }
  if (drivenByCanvas_) return;
  Vector2 ref = AnchorReference();
  Vector3 lp = transform().localPosition();
  // Shifts by the change of the reference instead of rebuilding the position, which keeps direct
  // writes to the transform. If the reference goes from 0 to 50, a local x of 10 becomes 60 and
  // the anchored x stays 10.
  if (ref != appliedReference_) {
    lp.x += ref.x - appliedReference_.x;
    lp.y += ref.y - appliedReference_.y;
    transform().SetLocalPosition(lp);
    appliedReference_ = ref;
  }
  anchoredPosition_ = Xy(lp) - ref;
}

void RectTransform::RelayoutChildren() {
  for (Transform* child : transform().children())
    if (RectTransform* r = child->gameObject()->GetComponent<RectTransform>()) r->Relayout();
}

void RectTransform::Relayout() {
  if (gameObject()->isTemplate()) return;
  RelayoutSelf();
  RelayoutChildren();
}

void RectTransform::ChangeLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
  if (gameObject()->isTemplate()) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    return;
  }
  // Read before the fields change, so that a first layout still pending runs against the old
  // anchors and pivot.
  Vector2 ap = anchoredPosition();
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  SetAnchoredPosition(ap);
  RelayoutChildren();
}

void RectTransform::SetAnchorMin(Vector2 v) { ChangeLayout(v, anchorMax_, pivot_); }
void RectTransform::SetAnchorMax(Vector2 v) { ChangeLayout(anchorMin_, v, pivot_); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) { ChangeLayout(min, max, pivot_); }
void RectTransform::SetPivot(Vector2 v) { ChangeLayout(anchorMin_, anchorMax_, v); }

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  // The element's own position does not depend on its size delta, so only the children need a new
  // layout.
  if (!gameObject()->isTemplate()) RelayoutChildren();
}

void RectTransform::DriveAsCanvasRoot(Vector2 size) {
  const Vector2 centre{0.5f, 0.5f};
  // Compared before the fields are overwritten, so repeated calls with the same size do not re-lay
  // the subtree.
  bool changed = !drivenByCanvas_ || pivot_ != centre || anchorMin_ != Vector2{} || anchorMax_ != Vector2{} ||
                 sizeDelta_ != size;
  drivenByCanvas_ = true;
  applied_ = true;
  appliedReference_ = {};
  anchorMin_ = anchorMax_ = Vector2{};
  pivot_ = centre;
  sizeDelta_ = size;
  if (changed && !gameObject()->isTemplate()) RelayoutChildren();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vector2::One() - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one in place. With size 100 and pivot
// 0.5, raising the offset by 10 gives size 90 and moves the pivot by 5, so the upper edge stays 50
// from the old pivot.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  Vector2 ap = anchoredPosition();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(ap + Mul(offset, Vector2::One() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 ap = anchoredPosition();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(ap + Mul(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parentSize = ParentSize();
  Vector2 d = sizeDelta_;
  // Takes off what the anchors already give: for size 300 in a parent 800 wide with anchors 0 and
  // 1, the delta is -500.
  if (axis == Axis::Horizontal) d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0.0f};
  out[1] = {r.xMin(), r.yMax(), 0.0f};
  out[2] = {r.xMax(), r.yMax(), 0.0f};
  out[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  EnsureApplied();
  GetLocalCorners(out);
  Matrix4x4 m = transform().localToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

}  // namespace engine::ui
