// TweenCaseTransfomLocalMove: reads and writes its property.
#include "game/core/animation/tween_case_transfom_local_move.h"

// Moves a transform relative to its parent, from the local position captured at construction to
// the result, through one shared write.
TweenCaseTransfomLocalMove::TweenCaseTransfomLocalMove(engine::Transform* tweenObject_,
                                                       const engine::Vector3& resultValue_)
    : TweenCaseFunction(tweenObject_, resultValue_) {
  if (engine::Transform* t = Target()) startValue = t->localPosition();
}

void TweenCaseTransfomLocalMove::Invoke() { Apply(Blend(startValue, resultValue, Eased())); }

void TweenCaseTransfomLocalMove::DefaultComplete() { Apply(resultValue); }

void TweenCaseTransfomLocalMove::Apply(const engine::Vector3& value) {
  engine::Transform* t = Target();
  if (!t) return;
  // Sets all three axes, so a change made elsewhere to any axis of the local position is lost at
  // the next Invoke.
  t->SetLocalPosition(value);
}
