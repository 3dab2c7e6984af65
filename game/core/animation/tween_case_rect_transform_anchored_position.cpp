// TweenCaseRectTransformAnchoredPosition: reads and writes its property.
#include "game/core/animation/tween_case_rect_transform_anchored_position.h"

// Moves a screen rectangle by blending in Vector3 from the position captured at construction, then
// dropping z on the write that Invoke and DefaultComplete share.
TweenCaseRectTransformAnchoredPosition::TweenCaseRectTransformAnchoredPosition(engine::ui::RectTransform* tweenObject_,
                                                                               const engine::Vector3& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  // The anchored position has only two components, so z is filled with 0 to fit the blend type.
  if (engine::ui::RectTransform* t = Target())
    startValue = engine::Vector3(t->anchoredPosition().x, t->anchoredPosition().y, 0.0f);
}

void TweenCaseRectTransformAnchoredPosition::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseRectTransformAnchoredPosition::DefaultComplete() { Apply(resultValue); }

void TweenCaseRectTransformAnchoredPosition::Apply(const engine::Vector3& value) {
  engine::ui::RectTransform* t = Target();
  if (!t) return;
  // A result of (10, 20, 5) ends at (10, 20).
  t->SetAnchoredPosition(engine::Vector2(value.x, value.y));
}
