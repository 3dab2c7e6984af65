// TweenCaseRectTransformSizeScale: reads and writes its property.
#include "game/core/animation/tween_case_rect_transform_size_scale.h"

// Resizes a rectangle from the size delta captured at construction; Invoke recomputes the whole
// size from start and result, so steps do not build on each other.
TweenCaseRectTransformSizeScale::TweenCaseRectTransformSizeScale(engine::ui::RectTransform* tweenObject_,
                                                                 const engine::Vector2& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::ui::RectTransform* t = Target()) startValue = t->sizeDelta();
}

void TweenCaseRectTransformSizeScale::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

// Writes the result directly, so the end size does not depend on the easing or on an earlier
// Invoke.
void TweenCaseRectTransformSizeScale::DefaultComplete() { Apply(resultValue); }

void TweenCaseRectTransformSizeScale::Apply(const engine::Vector2& value) {
  engine::ui::RectTransform* t = Target();
  if (!t) return;
  t->SetSizeDelta(value);
}
