// Drawing canvases with the 2D batch; see ui_renderer.h.
#include "engine/ui/ui_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
namespace {

Matrix4x4 LocalMatrix(const Transform& t) { return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale()); }

/// What a graphic draws with: its colour times its control's tint, clamped, faded by its groups.
Color DrawColor(const Graphic& g, float groupAlpha) {
  // The product is clamped before the group fade, so a tint above 1 cannot cancel the fade: alpha
  // 0.8 times tint 1.5 is 1.2, clamped to 1, and a group alpha of 0.5 then gives 0.5, not 0.6.
  Color c = g.color() * g.transitionTint();
  return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a) * groupAlpha};
}

/// Alpha of the canvas groups above a tree's root (the walk takes over below it).
float AlphaAbove(const Transform& root) {
  // Starts at the parent because Walk multiplies in the root's own groups; starting at the root
  // would turn its 0.5 into 0.25.
  const Transform* p = root.parent();
  return p ? CanvasGroup::CombinedAlpha(*p->gameObject()) : 1.0f;
}

}  // namespace

void UiRenderer::Collect(Graphic& graphic, float groupAlpha, UiMesh& out) const {
  out.Clear();
  graphic.Populate(out, DrawColor(graphic, groupAlpha));
}

void UiRenderer::DrawGraphic(Graphic& g, const Matrix4x4& m, float alpha, Renderer2D& batch) {
  Color c = DrawColor(g, alpha);
  // Leaves before Populate, so an invisible graphic costs no quads and is not counted in quads_.
  if (c.a <= 0.0f) return;
  mesh_.Clear();
  g.Populate(mesh_, c);
  for (const UiQuad& q : mesh_) {
    Vector3 corners[4];
    Color colors[4];
    for (int i = 0; i < 4; ++i) {
      corners[i] = m.MultiplyPoint3x4(q.corners[i]);
      colors[i] = q.color;
    }
    batch.DrawQuad(corners, colors, q.uvs, q.texture);
    ++quads_;
  }
}

// Depth first: matrix and alpha pass down as arguments, so siblings cannot affect each other,
// while the clip is member state and must be restored by hand.
void UiRenderer::Walk(const Transform& t, const Matrix4x4& parent, float alpha, bool isRoot, Renderer2D& batch) {
  const GameObject* go = t.gameObject();
  if (!go->activeSelf() || !go->IsAlive()) return;
  // The root's ancestors are not walked, so it takes its full world matrix; below it each local
  // matrix is composed once. With no rotation or scale, a child at (10, 0) under a root at (100,
  // 50) lands at (110, 50).
  Matrix4x4 m = isRoot ? t.localToWorldMatrix() : parent * LocalMatrix(t);
  // Groups and tints are settled in a pass of their own, so a group listed after the graphic on
  // the same object still fades it.
  for (const auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    // Leaves out the whole subtree of a disabled nested canvas. The root is exempt: UiSystem lists
    // only enabled root canvases.
    if (auto* nested = dynamic_cast<const Canvas*>(c.get()); nested && !isRoot && !nested->enabled()) return;
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
      alpha = g->ignoreParentGroups() ? Mathf::Clamp01(g->alpha()) : alpha * Mathf::Clamp01(g->alpha());
    if (auto* s = dynamic_cast<const Selectable*>(c.get())) s->ApplyTint();
  }
  bool masks = false;
  for (const auto& c : go->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    // Drawing before the children puts a parent beneath them.
    if (g && alpha > 0.0f && g->IsAlive() && g->enabled()) DrawGraphic(*g, m, alpha, batch);
    if (auto* mask = dynamic_cast<const RectMask2D*>(c.get()); mask && mask->IsAlive() && mask->enabled()) masks = true;
  }
  Rect saved = clip_;
  bool savedOn = clipOn_;
  // Pushed after the object's own graphics are drawn, so a mask clips its children but not itself.
  if (masks && screenSpace_) PushClip(*go, m, batch);
  // Children still walk at alpha 0: a group below may ignore this one.
  for (const Transform* child : t.children()) Walk(*child, m, alpha, false, batch);
  // Puts back the clip saved on entry, so later siblings see the outer mask again, or none.
  if (masks && screenSpace_) {
    clip_ = saved;
    clipOn_ = savedOn;
    if (clipOn_) batch.SetClipRect(clip_);
    else batch.ClearClipRect();
  }
}

// The clip is the axis-aligned box around the four moved corners, so a 100 x 100 mask turned by 45
// degrees clips to about 141 x 141.
void UiRenderer::PushClip(const GameObject& go, const Matrix4x4& m, Renderer2D& batch) {
  const RectTransform* rt = go.GetComponent<RectTransform>();
  if (!rt) return;
  Vector3 corners[4];
  rt->GetLocalCorners(corners);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& c : corners) {
    Vector3 p = m.MultiplyPoint3x4(c);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Intersects with the outer mask, so a nested mask can only narrow: x 0..100 with 50..150 leaves
  // 50..100.
  if (clipOn_) {
    x0 = std::max(x0, clip_.xMin());
    y0 = std::max(y0, clip_.yMin());
    x1 = std::min(x1, clip_.xMax());
    y1 = std::min(y1, clip_.yMax());
  }
  // Masks that do not overlap give a negative extent, held at 0: x 0..100 with 120..200 would be
  // 100 - 120 = -20.
  clip_ = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  clipOn_ = true;
  batch.SetClipRect(clip_);
}

void UiRenderer::DrawTree(const Transform& root, Renderer2D& batch) {
  Walk(root, Matrix4x4::Identity(), AlphaAbove(root), true, batch);
}

void UiRenderer::DrawScreen(Renderer2D& batch, const std::vector<Canvas*>& canvases) {
  batch.BeginScreenSpace();
  screenSpace_ = true;
  clipOn_ = false;
  for (Canvas* c : canvases)
    if (c) DrawTree(c->transform(), batch);
  batch.ClearClipRect();
  batch.Flush();
  screenSpace_ = false;
}

void UiRenderer::DrawWorld(Camera& camera, Renderer2D& batch, const std::vector<Canvas*>& canvases,
                           const std::vector<Graphic*>& freeGraphics) {
  order_.clear();
  Vector3 eye = camera.transform().position();
  // The layer is a bit index into the camera's mask: layer 5 tests the bit of value 32.
  auto seen = [&](const Component& c) { return (camera.cullingMask & (1 << c.gameObject()->layer())) != 0; };
  for (Canvas* c : canvases)
    if (c && seen(*c)) order_.push_back({(c->transform().position() - eye).SqrMagnitude(), c, nullptr});
  // Graphics under a canvas are skipped here, since that canvas's tree walk draws them.
  for (Graphic* g : freeGraphics)
    if (g && g->isActiveAndEnabled() && !g->canvas() && seen(*g))
      order_.push_back({(g->transform().position() - eye).SqrMagnitude(), nullptr, g});
  if (order_.empty()) return;
  // Farthest first, so that nearer see-through elements blend over farther ones.
  std::sort(order_.begin(), order_.end(), [](const WorldItem& a, const WorldItem& b) { return a.distance > b.distance; });
  batch.BeginWorldSpace(camera, true);
  for (const WorldItem& item : order_) {
    if (item.canvas) {
      DrawTree(item.canvas->transform(), batch);
    } else {
      // A free element draws alone: its children are elements of their own.
      Graphic& g = *item.graphic;
      if (auto* s = g.GetComponent<Selectable>()) s->ApplyTint();
      // No Walk runs here, so the combined alpha starts at the object itself, not at its parent as
      // in AlphaAbove.
      DrawGraphic(g, g.transform().localToWorldMatrix(), CanvasGroup::CombinedAlpha(*g.gameObject()), batch);
    }
  }
  batch.Flush();
}

}  // namespace engine::ui
