// Scrollbar value, handle and dragging; see scrollbar.h.
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"

namespace engine::ui {

// Keeps a value and a size within 0..1 and turns them into anchors that place the handle inside
// its parent rect. Pointer input runs the other way: a press records where the handle was grabbed,
// or jumps it along the track, and a drag converts the pointer position back into a value.
// SetValue and its silent twin both go through Set, which cleans the number, places the handle and
// only then notifies. A drag relies on the offset stored by the press before it.
void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
  t.Base<Selectable>();
  t.Field("value", &Scrollbar::value_);
  t.Field("size", &Scrollbar::size_);
  t.Field("numberOfSteps", &Scrollbar::numberOfSteps_);
  t.Field("direction", &Scrollbar::direction_);
  t.Field("handleRect", &Scrollbar::handleRect_);
  t.Field("onValueChanged", &Scrollbar::onValueChanged);
  t.Method("SetValue", &Scrollbar::SetValue);
}

bool Scrollbar::isHorizontal() const {
  return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft;
}

bool Scrollbar::isReversed() const {
  return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
}

// Steps of 0 or 1 leave the value continuous, which also keeps the divisor above zero. With 5
// steps, 0.6 becomes round(2.4) / 4 = 0.5.
float Scrollbar::Clean(float v) const {
  if (std::isnan(v)) v = 0.0f;
  v = Mathf::Clamp01(v);
  if (numberOfSteps_ > 1) v = std::round(v * (numberOfSteps_ - 1)) / (numberOfSteps_ - 1);
  return v;
}

void Scrollbar::Set(float v, bool notify) {
  v = Clean(v);
  // Compared after cleaning, so a drag that stays within one step raises nothing. The value is
  // stored before the event, so a listener that sets the same value again ends here.
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
  size_ = std::isnan(s) ? 0.0f : Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  numberOfSteps_ = steps < 0 ? 0 : steps;
  Set(value_, true);
}

void Scrollbar::SetDirection(ScrollbarDirection d) {
  direction_ = d;
  UpdateVisuals();
}

RectTransform* Scrollbar::handleRect() const { return handleRect_.Get(); }

void Scrollbar::SetHandleRect(RectTransform* handle) {
  handleRect_ = handle;
  UpdateVisuals();
}

void Scrollbar::Awake() {
  Selectable::Awake();
  // Written directly rather than through Set, so cleaning a loaded value raises no event.
  value_ = Clean(value_);
  size_ = Mathf::Clamp01(size_);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect_.Get();
  if (!handle) return;
  // The value covers only the room the handle leaves free. Value 0.25 with size 0.2 starts at 0.25
  // * 0.8 = 0.2 and ends at 0.4; reversed, it runs from 0.6 to 0.8.
  float start = (isReversed() ? 1.0f - value_ : value_) * (1.0f - size_);
  Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
  if (isHorizontal()) {
    min.x = start;
    max.x = start + size_;
  } else {
    min.y = start;
    max.y = start + size_;
  }
  handle->SetAnchors(min, max);
}

void Scrollbar::DragTo(Vector2 screen) {
  RectTransform* handle = handleRect_.Get();
  RectTransform* area = handle ? handle->parentRect() : nullptr;
  Vector2 local;
  if (!area || !UiRaycaster::ScreenPointToLocal(*area, screen, local)) return;
  Rect r = area->rect();
  bool h = isHorizontal();
  float length = h ? r.width : r.height;
  float handleLength = length * size_;
  float travel = length - handleLength;
  // A handle that fills the area has nowhere to go; leaving here keeps the value and avoids
  // dividing by zero.
  if (travel <= 0.0f) return;
  // The inverse of UpdateVisuals: in an area 100 long with size 0.2, a pointer at 30 and no grab
  // offset gives (30 - 10) / 80 = 0.25.
  float along = (h ? local.x - r.x : local.y - r.y) - grabOffset_ - handleLength * 0.5f;
  float v = along / travel;
  SetValue(isReversed() ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (event.button != 0 || !IsInteractable()) return;
  // Cleared first so that a track press, and the drag following it, centres the handle on the
  // pointer.
  grabOffset_ = 0.0f;
  RectTransform* handle = handleRect_.Get();
  RectTransform* area = handle ? handle->parentRect() : nullptr;
  Vector2 local;
  if (!area || !UiRaycaster::ScreenPointToLocal(*handle, event.position, local)) return;
  Rect hr = handle->rect();
  if (hr.Contains(local)) {
    // Grabbed the handle: keep the point under the pointer.
    grabOffset_ = isHorizontal() ? local.x - hr.center().x : local.y - hr.center().y;
  } else {
    DragTo(event.position);  // pressed the track: the handle jumps there
  }
}

void Scrollbar::OnDrag(const PointerEventData& event) {
  if (event.button != 0 || !IsInteractable()) return;
  DragTo(event.position);
}

}  // namespace engine::ui
