// Scrollbar: a handle sliding in its parent rect (the sliding area). value
// (0..1) places the handle, size (0..1) is the handle's share of the area;
// dragging the handle (or pressing the track, which jumps the handle there)
// changes the value. Every change of value, by the pointer, by SetValue or by
// a scroll view it belongs to, raises onValueChanged with the new value;
// SetValueWithoutNotify raises nothing. With numberOfSteps > 1 the value
// snaps to that many evenly spaced stops.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
  ENGINE_OBJECT(Scrollbar)

 public:
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Clamped to 0..1 (and snapped to steps); notifies when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);
  int numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int steps);
  ScrollbarDirection direction() const { return direction_; }
  void SetDirection(ScrollbarDirection d);
  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* handle);
  /// Horizontal for LeftToRight and RightToLeft.
  bool isHorizontal() const;

  /// Places the handle for the loaded value and size.
  void Awake() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

  static void Reflect(TypeBuilder<Scrollbar>& t);

 private:
  /// Value 0 at the right or top end.
  bool isReversed() const;
  float Clean(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  /// Moves the handle's centre to a pointer position (after the grab offset).
  void DragTo(Vector2 screen);

  float value_ = 0.0f;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
  Ref<RectTransform> handleRect_;
  float grabOffset_ = 0.0f;  ///< pointer to handle-centre distance along the axis at the press
};

}  // namespace engine::ui

namespace engine {
template <class E>
struct EnumNames;
inline constexpr const char* kUiScrollbarDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
template <>
struct EnumNames<ui::ScrollbarDirection> {
  static constexpr const char* const* names = kUiScrollbarDirectionNames;
  static constexpr int count = 4;
};
}  // namespace engine
