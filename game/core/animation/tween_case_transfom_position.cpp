// TweenCaseTransfomPosition: reads and writes its property.
#include "game/core/animation/tween_case_transfom_position.h"

// Moves a transform in world space from the position captured at construction to the result,
// through one shared write.
TweenCaseTransfomPosition::TweenCaseTransfomPosition(engine::Transform* tweenObject_,
                                                     const engine::Vector3& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->position();
}

void TweenCaseTransfomPosition::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomPosition::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomPosition::Apply(const engine::Vector3& value) {
  engine::Transform* t = Target();
  if (!t) return;
  // Sets x, y and z together, so a single-axis tween on the same transform would have its axis
  // overwritten.
  t->SetPosition(value);
}
