// Canvas fitting and registration; see canvas.h.
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  // Canvases wake before the elements of a scene, so that those lay out against a fitted root.
  t.ExecutionOrder(-1000);
  t.Field("renderMode", &Canvas::renderMode_);
  t.Field("sortingOrder", &Canvas::sortingOrder_);
  t.Field("worldCamera", &Canvas::worldCamera_);
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  renderMode_ = mode;
  // Refit drives the rect again only for a root canvas in ScreenSpaceOverlay; after a switch to
  // WorldSpace it stays undriven.
  if (RectTransform* rt = rectTransform()) rt->SetDrivenByCanvas(false);
  Refit();
}

Camera* Canvas::eventCamera() const {
  if (Camera* c = worldCamera_.Get()) return c;
  return Camera::main();
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
  // Each enabled canvas found on the way up replaces the last, so the outermost wins. A disabled
  // one is skipped without ending the walk, and with none above the result is this canvas.
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    Canvas* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->isActiveAndEnabled()) root = c;
  }
  return root;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::FitToScreen(int width, int height) {
  RectTransform* rt = rectTransform();
  if (!rt || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) {
    if (rt) rt->SetDrivenByCanvas(false);
    return;
  }
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  float s = scaler && scaler->enabled() ? scaler->ScaleFor(width, height) : 1.0f;
  // The rect is the window divided by this scale: 540 x 960 pixels at 0.5 give 1080 x 1920 canvas
  // units.
  scaleFactor_ = s;
  // The root rect: the window in canvas units, pivot in the middle.
  rt->DriveAsCanvasRoot({width / s, height / s});
  Transform& t = transform();
  // With the pivot in the middle, half the window size puts the rect's bottom left corner on the
  // screen origin: (270, 480) for 540 x 960.
  Vector3 centre{width * 0.5f, height * 0.5f, 0.0f};
  if (!t.parent()) {
    // Each value is written only when it differs, so refitting to an unchanged window makes no
    // transform writes here.
    if (!(t.localPosition() == centre)) t.SetLocalPosition(centre);
    if (!(t.localRotation() == Quaternion::Identity())) t.SetLocalRotation(Quaternion::Identity());
    Vector3 scale{s, s, s};
    if (!(t.localScale() == scale)) t.SetLocalScale(scale);
  } else {
    // A screen canvas ignores where its parent is: it always covers the window.
    t.SetPosition(centre);
    t.SetRotation(Quaternion::Identity());
    Vector3 ps = t.parent()->lossyScale();
    // Dividing by the parent's scale cancels it: 0.5 under a parent scaled by 2 becomes 0.25
    // locally. A scale near zero counts as 1 to keep the division finite.
    auto safe = [](float v) { return std::fabs(v) > 1e-6f ? v : 1.0f; };
    t.SetLocalScale({s / safe(ps.x), s / safe(ps.y), s / safe(ps.z)});
  }
}

void Canvas::Refit() { FitToScreen(Screen::width(), Screen::height()); }

void Canvas::Awake() {
  // This must come before the fit, which does nothing without a RectTransform.
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
  Refit();
}

void Canvas::OnEnable() {
  Refit();
  if (UiSystem* ui = UiSystem::Current()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveCanvas(this);
}

}  // namespace engine::ui
