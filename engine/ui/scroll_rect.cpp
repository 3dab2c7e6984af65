// Scroll view dragging, inertia and scrollbar links; see scroll_rect.h.
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_raycaster.h"

namespace engine::ui {
namespace {

// Moves a content rect behind a viewport by dragging, coasting or scrollbars. Measure puts both
// rects into the viewport's space, where offsets, velocity and drag positions are kept too;
// MoveContent converts a shift from there to the content's parent and applies it. Pointer events
// set the drag state and move the content at once, while LateUpdate coasts when nothing is
// dragged, samples the velocity during a drag, and reports changes to the scrollbars and
// listeners. Most steps run per axis, with 0 for x and 1 for y.
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

/// How far an overstretched content is drawn: less and less as it is pulled further.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Grows with the pull but stays below viewSize. For a view of 100, a pull of 30 shows about 14
  // and a pull of 100 about 35.
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

}  // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content_);
  t.Field("viewport", &ScrollRect::viewport_);
  t.Field("horizontal", &ScrollRect::horizontal_);
  t.Field("vertical", &ScrollRect::vertical_);
  t.Field("movementType", &ScrollRect::movementType_);
  t.Field("elasticity", &ScrollRect::elasticity_);
  t.Field("inertia", &ScrollRect::inertia_);
  t.Field("decelerationRate", &ScrollRect::decelerationRate_);
  t.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_);
  t.Field("verticalScrollbar", &ScrollRect::verticalScrollbar_);
  t.Field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::content() const { return content_.Get(); }
void ScrollRect::SetContent(RectTransform* content) {
  content_ = content;
  // Forgets the last sample, so the jump to another content is not taken for drag speed and
  // LateUpdate reports the new state.
  havePrevious_ = false;
}
void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  havePrevious_ = false;
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

Scrollbar* ScrollRect::horizontalScrollbar() const { return horizontalScrollbar_.Get(); }
Scrollbar* ScrollRect::verticalScrollbar() const { return verticalScrollbar_.Get(); }

void ScrollRect::SetScrollbars(Scrollbar* horizontal, Scrollbar* vertical) {
  bool listening = isActiveAndEnabled();
  // The old bars must be released before the fields change, because OnDisable removes the
  // listeners from whichever bars are stored. This also ends a running drag and clears the
  // velocity.
  if (listening) OnDisable();
  horizontalScrollbar_ = horizontal;
  verticalScrollbar_ = vertical;
  if (listening) OnEnable();
}

void ScrollRect::OnEnable() {
  if (Scrollbar* h = horizontalScrollbar_.Get()) listenerH_ = h->onValueChanged.AddListener(this, [this](float v) { OnScrollbar(0, v); });
  if (Scrollbar* v = verticalScrollbar_.Get()) listenerV_ = v->onValueChanged.AddListener(this, [this](float x) { OnScrollbar(1, x); });
  havePrevious_ = false;
}

void ScrollRect::OnDisable() {
  if (Scrollbar* h = horizontalScrollbar_.Get()) h->onValueChanged.RemoveListener(listenerH_);
  if (Scrollbar* v = verticalScrollbar_.Get()) v->onValueChanged.RemoveListener(listenerV_);
  listenerH_ = listenerV_ = 0;
  dragging_ = false;
  velocity_ = {};
}

bool ScrollRect::Measure(Bounds& view, Bounds& content) const {
  RectTransform* vp = viewport();
  RectTransform* ct = content_.Get();
  if (!vp || !ct) return false;
  Rect vr = vp->rect();
  view = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  Vector3 corners[4];
  ct->GetWorldCorners(corners);
  Matrix4x4 toView = vp->transform().worldToLocalMatrix();
  // Starts inside out, so the first corner sets both ends. Taking the extremes of all four corners
  // gives an upright box even when the content is rotated against the view.
  content.min = {1e30f, 1e30f};
  content.max = {-1e30f, -1e30f};
  for (const Vector3& w : corners) {
    Vector3 p = toView.MultiplyPoint3x4(w);
    content.min = {std::fmin(content.min.x, p.x), std::fmin(content.min.y, p.y)};
    content.max = {std::fmax(content.max.x, p.x), std::fmax(content.max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, placed by its pivot.
  Vector2 pivot = ct->pivot();
  for (int a = 0; a < 2; ++a) {
    float excess = Axis(view.size(), a) - Axis(content.size(), a);
    if (excess <= 0.0f) continue;
    // Keeps the pivot side in place. With a view of 100 and content from 60 to 100 with pivot 1,
    // the excess is 60 and the centre moves from 80 to 50, so the box becomes 0 to 100 and the
    // upper edge holds.
    float centre = (Axis(content.min, a) + Axis(content.max, a)) * 0.5f - excess * (Axis(pivot, a) - 0.5f);
    float half = Axis(view.size(), a) * 0.5f;
    Axis(content.min, a) = centre - half;
    Axis(content.max, a) = centre + half;
  }
  return true;
}

float ScrollRect::NormalizedAxis(int a) const {
  Bounds view, content;
  if (!Measure(view, content)) return 0.0f;
  float hidden = Axis(content.size(), a) - Axis(view.size(), a);
  // With nothing hidden there is no range to divide by, so the result is just one end or the
  // other.
  if (hidden <= 1e-4f) return Axis(view.min, a) > Axis(content.min, a) ? 1.0f : 0.0f;
  // 0 shows the lower or left end of the content, 1 the upper or right end. For a view from 0 to
  // 100 and content from -50 to 250, this gives 50 / 200 = 0.25.
  return (Axis(view.min, a) - Axis(content.min, a)) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedAxis(0), NormalizedAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedAxis(0, value.x);
  SetNormalizedAxis(1, value.y);
}

void ScrollRect::SetNormalizedAxis(int a, float value) {
  Bounds view, content;
  if (!Measure(view, content) || std::isnan(value)) return;
  float hidden = Axis(content.size(), a) - Axis(view.size(), a);
  // The inverse of NormalizedAxis: with view.min 0, 200 hidden and value 0.5, the content's lower
  // edge goes to -100. The value is not clamped here.
  float targetMin = Axis(view.min, a) - value * hidden;
  Vector2 delta{};
  Axis(delta, a) = targetMin - Axis(content.min, a);
  if (std::fabs(Axis(delta, a)) < 1e-4f) return;
  MoveContent(delta);
  // Stops coasting on this axis, which would otherwise carry the content away from the position
  // just set.
  Axis(velocity_, a) = 0.0f;
}

Vector2 ScrollRect::ContentPosition() const {
  RectTransform* vp = viewport();
  RectTransform* ct = content_.Get();
  if (!vp || !ct) return {};
  Vector3 p = vp->transform().InverseTransformPoint(ct->transform().position());
  return {p.x, p.y};
}

void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* vp = viewport();
  RectTransform* ct = content_.Get();
  if (!vp || !ct || delta == Vector2{}) return;
  // Transformed as a direction, not a point, so the origins of the two spaces play no part; scale
  // and rotation do.
  Vector3 world = vp->transform().localToWorldMatrix().MultiplyVector({delta.x, delta.y, 0.0f});
  Transform* parent = ct->transform().parent();
  Vector3 local = parent ? parent->worldToLocalMatrix().MultiplyVector(world) : world;
  ct->SetAnchoredPosition(ct->anchoredPosition() + Vector2{local.x, local.y});
}

// The correction that would bring the content back over the view's edges after a move by `delta`;
// zero where it already covers them or the axis is off. Measure widens small content to the view's
// size, so a gap opens on one side at a time.
Vector2 ScrollRect::Offset(Vector2 delta) const {
  Vector2 offset{};
  Bounds view, content;
  if (movementType_ == MovementType::Unrestricted || !Measure(view, content)) return offset;
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal_ : vertical_)) continue;
    float lo = Axis(content.min, a) + Axis(delta, a), hi = Axis(content.max, a) + Axis(delta, a);
    if (lo > Axis(view.min, a)) Axis(offset, a) = Axis(view.min, a) - lo;
    else if (hi < Axis(view.max, a)) Axis(offset, a) = Axis(view.max, a) - hi;
  }
  return offset;
}

void ScrollRect::OnPointerDown(const PointerEventData& event) { BeginDrag(event); }

void ScrollRect::EndDrag(const PointerEventData& event) { OnPointerUp(event); }

void ScrollRect::BeginDrag(const PointerEventData& event) {
  RectTransform* vp = viewport();
  if (event.button != 0 || !vp || !content_) return;
  Vector2 local;
  // Uses the press position, so movement between the press and the start of the drag counts as
  // part of it.
  if (!UiRaycaster::ScreenPointToLocal(*vp, event.pressPosition, local)) return;
  dragging_ = true;
  pointerStart_ = local;
  contentStart_ = ContentPosition();
  velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  RectTransform* vp = viewport();
  Vector2 local;
  if (!dragging_ || event.button != 0 || !vp || !UiRaycaster::ScreenPointToLocal(*vp, event.position, local)) return;
  Vector2 pointerDelta = local - pointerStart_;
  if (!horizontal_) pointerDelta.x = 0.0f;
  if (!vertical_) pointerDelta.y = 0.0f;
  Vector2 current = ContentPosition();
  // Built from the start of the drag rather than from the last event, so rounding and the elastic
  // reduction do not add up over many events.
  Vector2 position = contentStart_ + pointerDelta;
  Vector2 offset = Offset(position - current);
  // Puts the content exactly at the edge first. In elastic mode a reduced part of the pull is then
  // given back: an offset of -30 in a view of 100 leaves the content about 14 past the edge.
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    Bounds view, content;
    if (Measure(view, content))
      for (int a = 0; a < 2; ++a)
        if (Axis(offset, a) != 0.0f) Axis(position, a) -= RubberDelta(Axis(offset, a), Axis(view.size(), a));
  }
  MoveContent(position - current);
}

void ScrollRect::OnPointerUp(const PointerEventData& event) {
  if (event.button == 0) dragging_ = false;
}

void ScrollRect::Coast(float dt) {
  Vector2 offset = Offset({});
  if (offset != Vector2{} || velocity_ != Vector2{}) {
    Vector2 current = ContentPosition();
    Vector2 position = current;
    for (int a = 0; a < 2; ++a) {
      if (movementType_ == MovementType::Elastic && Axis(offset, a) != 0.0f) {
        // Spring back: most of the way within `elasticity` seconds.
        float k = 1.0f - std::exp(-dt / std::fmax(elasticity_, 1e-3f));
        // Under half a unit the rest is taken in one step, since the exponential alone would only
        // creep towards the edge.
        float step = std::fabs(Axis(offset, a)) < 0.5f ? Axis(offset, a) : Axis(offset, a) * k;
        Axis(position, a) += step;
        Axis(velocity_, a) = 0.0f;
      } else if (inertia_) {
        // decelerationRate_ is the share of speed kept after one second: at 0.25, half is left
        // after 0.5 seconds. Speeds below 1 are then cut to zero so that coasting ends.
        Axis(velocity_, a) *= std::pow(decelerationRate_, dt);
        if (std::fabs(Axis(velocity_, a)) < 1.0f) Axis(velocity_, a) = 0.0f;
        Axis(position, a) += Axis(velocity_, a) * dt;
      } else {
        Axis(velocity_, a) = 0.0f;
      }
    }
    if (movementType_ == MovementType::Clamped) position += Offset(position - current);
    MoveContent(position - current);
  }
}

void ScrollRect::LateUpdate() {
  if (!content_ || !viewport()) return;
  const float dt = Time::unscaledDeltaTime();
  if (!dragging_ && dt > 0.0f) Coast(dt);
  Vector2 now = ContentPosition();
  if (dragging_ && inertia_ && dt > 0.0f && havePrevious_) {
    Vector2 v = (now - previousPosition_) / dt;
    // Blends towards the measured speed to smooth out uneven frames: a dt of 0.02 moves it 20% of
    // the way, and 0.1 or more takes the new speed whole. This is the speed Coast starts from
    // after release.
    velocity_ = velocity_ + (v - velocity_) * Mathf::Clamp01(dt * 10.0f);
  }
  Bounds view, content;
  Vector2 size = Measure(view, content) ? content.size() : Vector2{};
  // The size is compared as well, since content that grows without moving still changes the bar
  // size and the normalized position.
  if (!havePrevious_ || now != previousPosition_ || size != previousSize_) {
    havePrevious_ = true;
    previousPosition_ = now;
    previousSize_ = size;
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollRect::UpdateScrollbars() {
  Bounds view, content;
  if (!Measure(view, content)) return;
  Vector2 offset = Offset({});
  // While this is set, OnScrollbar ignores changes coming from the bars. Otherwise a value written
  // here could come back through SetNormalizedAxis, move the content and stop its coasting.
  updatingScrollbars_ = true;
  for (int a = 0; a < 2; ++a) {
    Scrollbar* bar = a == 0 ? horizontalScrollbar_.Get() : verticalScrollbar_.Get();
    if (!bar) continue;
    float contentSize = Axis(content.size(), a);
    // The handle shrinks while the content is overstretched: a view of 100 over content of 400
    // gives 0.25, and 20 past the edge gives 80 / 400 = 0.2.
    float visible = Axis(view.size(), a) - std::fabs(Axis(offset, a));
    bar->SetSize(contentSize > 0.0f ? Mathf::Clamp01(visible / contentSize) : 1.0f);
    bar->SetValue(NormalizedAxis(a));
  }
  updatingScrollbars_ = false;
}

void ScrollRect::OnScrollbar(int axis, float value) {
  if (updatingScrollbars_) return;
  SetNormalizedAxis(axis, value);
}

}  // namespace engine::ui
