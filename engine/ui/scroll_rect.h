// ScrollRect: a scroll view. Its content (a rect inside the viewport) is
// dragged by the pointer along the allowed axes, keeps moving with inertia
// after the release, and is held inside the viewport: Clamped stops at the
// edges, Elastic lets it stretch past them and springs back, Unrestricted
// lets it go. The normalised position (0..1 per axis: 0 left / bottom) links
// it to its scrollbars both ways. Whenever the content moves (drag, inertia,
// a scrollbar, or code setting the content's anchored position), the
// scrollbars are brought up to date in LateUpdate, raising their
// onValueChanged, and onValueChanged here carries the normalised position.
// Motion runs on unscaled time.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/rect.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component {
  ENGINE_OBJECT(ScrollRect)

 public:
  UiEvent<Vector2> onValueChanged;

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  /// The visible area: the viewport field, else this object's rect.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType t) { movementType_ = t; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  Scrollbar* horizontalScrollbar() const;
  Scrollbar* verticalScrollbar() const;
  void SetScrollbars(Scrollbar* horizontal, Scrollbar* vertical);

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return NormalizedAxis(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
  float verticalNormalizedPosition() const { return NormalizedAxis(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }
  /// Content speed in viewport units per second.
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  /// Listens to its scrollbars.
  void OnEnable() override;
  void OnDisable() override;
  /// A press on the view starts a possible drag (and stops the inertia).
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  /// The event system starts and ends a drag that began on a control inside the view
  /// (which took the press): the drag counts from where the press was.
  void BeginDrag(const PointerEventData& event);
  void EndDrag(const PointerEventData& event);
  /// Inertia, springing back, and bringing the scrollbars up to date.
  void LateUpdate() override;

  static void Reflect(TypeBuilder<ScrollRect>& t);

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  bool Measure(Bounds& view, Bounds& content) const;
  float NormalizedAxis(int axis) const;
  void SetNormalizedAxis(int axis, float value);
  /// How far the content must move so that it covers the viewport after moving by `delta`.
  Vector2 Offset(Vector2 delta) const;
  /// Moves the content by a delta in viewport units.
  void MoveContent(Vector2 delta);
  Vector2 ContentPosition() const;
  /// Inertia and springing back after a release.
  void Coast(float dt);
  void UpdateScrollbars();
  void OnScrollbar(int axis, float value);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;

  bool dragging_ = false;
  Vector2 pointerStart_;      ///< viewport units
  Vector2 contentStart_;         ///< content position (viewport units) at the press
  Vector2 velocity_;
  Vector2 previousPosition_;  ///< content position (viewport units) at the last LateUpdate
  Vector2 previousSize_;
  bool havePrevious_ = false;
  bool updatingScrollbars_ = false;
  int listenerH_ = 0, listenerV_ = 0;
};

}  // namespace engine::ui

namespace engine {
template <class E>
struct EnumNames;
inline constexpr const char* kUiMovementTypeNames[] = {"Unrestricted", "Elastic", "Clamped"};
template <>
struct EnumNames<ui::MovementType> {
  static constexpr const char* const* names = kUiMovementTypeNames;
  static constexpr int count = 3;
};
}  // namespace engine
