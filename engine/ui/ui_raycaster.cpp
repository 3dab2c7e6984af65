// Pointer hit testing of canvases; see ui_raycaster.h.
#include "engine/ui/ui_raycaster.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Finds the graphic under a screen point by walking canvas hierarchies in draw order. Raycast sets
// up a Probe, as a screen point or a world ray, and TestCanvas sends it through Walk, which
// carries the matrix and the raycast blocking down the tree while Hits records matches. Both kinds
// of probe end in a conversion to an element's local plane, which ScreenPointToLocal also uses for
// a single rect.
Matrix4x4 LocalMatrix(const Transform& t) { return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale()); }

/// A point test in the space a canvas maps to: 2D screen pixels or a world ray.
struct Probe {
  bool world = false;
  Vector2 screen;
  Vector3 origin, direction;
  // Best hit so far in this canvas (later in draw order wins).
  Graphic* graphic = nullptr;
  Vector3 position;
  float distance = 0.0f;
};

/// The probe's point in the local space of `m`.
bool ToLocal(const Probe& probe, const Matrix4x4& m, Vector2& local, float& distance) {
  distance = 0.0f;
  if (probe.world) return UiRaycaster::RayToLocal(m, probe.origin, probe.direction, local, distance);
  return UiRaycaster::ScreenToLocal2D(m, probe.screen, local);
}

// Overwrites any earlier hit without comparing distances, so within a canvas the last match in
// walk order wins. A miss leaves the probe's hit alone.
bool Hits(Probe& probe, Graphic& g, const Matrix4x4& m) {
  Vector2 local;
  float distance = 0.0f;
  if (!ToLocal(probe, m, local, distance) || !g.HitTest(local)) return false;
  probe.graphic = &g;
  probe.distance = distance;
  probe.position = probe.world ? probe.origin + probe.direction * distance : Vector3{probe.screen.x, probe.screen.y, 0};
  return true;
}

// Visits the object before its children, passing blocks by value so that a group affects only its
// own subtree. Inactive objects end the walk for everything below them.
void Walk(const Transform& t, const Matrix4x4& parent, bool blocks, bool isRoot, Probe& probe) {
  const GameObject* go = t.gameObject();
  if (!go->activeSelf() || !go->IsAlive()) return;
  // The root takes its full world matrix, which already includes its parents; below it, matrices
  // are built up step by step.
  Matrix4x4 m = isRoot ? t.localToWorldMatrix() : parent * LocalMatrix(t);
  // Groups are settled in a pass of their own, so a group counts for graphics listed before it on
  // the same object.
  for (const auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    // A disabled nested canvas hides its whole subtree.
    if (auto* nested = dynamic_cast<const Canvas*>(c.get()); nested && !isRoot && !nested->enabled()) return;
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
      blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
  }
  bool clipped = false;
  for (const auto& c : go->components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && blocks && g->IsAlive() && g->enabled() && g->raycastTarget())
      Hits(probe, *g, m);
    // A mask clips the children only; graphics on its own object were tested regardless. Several
    // masks add up, and one without a RectTransform or with no usable plane clips everything.
    if (auto* mask = dynamic_cast<const RectMask2D*>(c.get()); mask && mask->IsAlive() && mask->enabled()) {
      const RectTransform* rt = go->GetComponent<RectTransform>();
      Vector2 local;
      float distance = 0.0f;
      clipped = clipped || !rt || !ToLocal(probe, m, local, distance) || !rt->rect().Contains(local);
    }
  }
  if (clipped) return;  // the point is outside this mask: nothing below can be hit
  for (const Transform* child : t.children()) Walk(*child, m, blocks, false, probe);
}

/// Tests one root canvas; the hit (if any) is left in `probe`.
void TestCanvas(Canvas& canvas, Probe& probe) {
  // Cleared because one probe serves many canvases; a hit from the previous one would otherwise
  // count again.
  probe.graphic = nullptr;
  bool blocks = true;
  // Groups above the canvas count too. The loop stops at the first that forbids raycasts, though a
  // group inside that ignores its parents can allow them again.
  for (const Transform* p = canvas.transform().parent(); p && blocks; p = p->parent())
    blocks = CanvasGroup::AllowsRaycasts(*p->gameObject());
  Walk(canvas.transform(), Matrix4x4::Identity(), blocks, true, probe);
}

}  // namespace

bool UiRaycaster::ScreenToLocal2D(const Matrix4x4& m, Vector2 screen, Vector2& local) {
  // The x and y columns and the translation: the element's plane as the screen sees it.
  float a = m.At(0, 0), b = m.At(1, 0), c = m.At(0, 1), d = m.At(1, 1);
  // Inverts the 2 x 2 part by Cramer's rule. With scale 2 and translation (100, 50), screen (110,
  // 60) gives x = y = 10, det = 4 and local (5, 5).
  float det = a * d - b * c;
  // A plane scaled to nothing or seen edge-on has no inverse.
  if (std::fabs(det) < 1e-12f) return false;
  float x = screen.x - m.At(0, 3), y = screen.y - m.At(1, 3);
  local = {(d * x - c * y) / det, (a * y - b * x) / det};
  return true;
}

bool UiRaycaster::RayToLocal(const Matrix4x4& m, const Vector3& origin, const Vector3& direction, Vector2& local,
                             float& distance) {
  Vector3 ax{m.At(0, 0), m.At(1, 0), m.At(2, 0)};
  Vector3 ay{m.At(0, 1), m.At(1, 1), m.At(2, 1)};
  Vector3 o{m.At(0, 3), m.At(1, 3), m.At(2, 3)};
  Vector3 n = Vector3::Cross(ax, ay);
  float denom = Vector3::Dot(direction, n);
  // The ray runs parallel to the plane, or the plane has collapsed and its normal is zero.
  if (std::fabs(denom) < 1e-12f) return false;
  float t = Vector3::Dot(o - origin, n) / denom;
  // The plane lies behind the ray's origin.
  if (t < 0.0f) return false;
  Vector3 w = origin + direction * t - o;
  // Solve w = u * ax + v * ay (least squares: the axes need not be orthogonal).
  float aa = Vector3::Dot(ax, ax), ab = Vector3::Dot(ax, ay), bb = Vector3::Dot(ay, ay);
  float det = aa * bb - ab * ab;
  if (std::fabs(det) < 1e-20f) return false;
  float wa = Vector3::Dot(w, ax), wb = Vector3::Dot(w, ay);
  local = {(bb * wa - ab * wb) / det, (aa * wb - ab * wa) / det};
  // Measured in lengths of direction, so origin + direction * distance is the hit point.
  distance = t;
  return true;
}

bool UiRaycaster::Raycast(const std::vector<Canvas*>& screenCanvases, const std::vector<Canvas*>& worldCanvases,
                          Vector2 screen, UiRaycastHit& out) {
  out = {};
  Probe probe;
  probe.screen = screen;
  // Goes from the back of the list, so later canvases lie on top and the first hit ends the
  // search, ahead of any world canvas.
  for (auto it = screenCanvases.rbegin(); it != screenCanvases.rend(); ++it) {
    if (!*it) continue;
    TestCanvas(**it, probe);
    if (probe.graphic) {
      out = {probe.graphic, *it, probe.position, 0.0f};
      return true;
    }
  }
  probe.world = true;
  bool found = false;
  for (Canvas* canvas : worldCanvases) {
    if (!canvas) continue;
    Camera* cam = canvas->eventCamera();
    // The camera must cover the point with its viewport and draw the canvas's layer.
    if (!cam || !cam->pixelRect().Contains(screen) || !(cam->cullingMask & (1 << canvas->gameObject()->layer())))
      continue;
    Ray ray = cam->ScreenPointToRay(screen);
    probe.origin = ray.origin;
    probe.direction = ray.direction;
    TestCanvas(*canvas, probe);
    if (!probe.graphic) continue;
    // Higher sorting order wins even when farther away; at equal order the nearer hit wins, and on
    // a full tie the earlier canvas stays.
    bool better = !found || canvas->sortingOrder() > out.canvas->sortingOrder() ||
                  (canvas->sortingOrder() == out.canvas->sortingOrder() && probe.distance < out.distance);
    if (better) {
      out = {probe.graphic, canvas, probe.position, probe.distance};
      found = true;
    }
  }
  return found;
}

// Does not check that the point lies inside the rect, so local may fall outside it.
bool UiRaycaster::ScreenPointToLocal(const RectTransform& rect, Vector2 screen, Vector2& local) {
  const Canvas* canvas = nullptr;
  // Starts at the rect's own object, so a canvas on it counts.
  for (const Transform* t = &rect.transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
  const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  Matrix4x4 m = rect.transform().localToWorldMatrix();
  if (root && !root->isWorldSpace()) return ScreenToLocal2D(m, screen, local);
  // A rect under no canvas is treated as a world object seen by the main camera.
  Camera* cam = root ? root->eventCamera() : Camera::main();
  if (!cam) return false;
  Ray ray = cam->ScreenPointToRay(screen);
  float distance = 0.0f;
  return RayToLocal(m, ray.origin, ray.direction, local, distance);
}

}  // namespace engine::ui
