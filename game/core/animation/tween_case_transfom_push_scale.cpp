// TweenCaseTransfomPushScale: choosing the leg and easing it.
#include "game/core/animation/tween_case_transfom_push_scale.h"

#include "engine/core/mathf.h"

using namespace engine;

// Scales a transform in two legs, with Invoke turning overall progress into elapsed time to pick
// the leg and its easing. The constructor does not set delay, and the legs fill the tween exactly
// only when delay equals firstTime plus secondTime.
TweenCaseTransfomPushScale::TweenCaseTransfomPushScale(Transform* tweenObject_, const Vector3& firstScaleValue_,
                                                       const Vector3& secondScaleValue_, float firstTime_,
                                                       float secondTime_, Ease::Type firstScaleEasing_,
                                                       Ease::Type secondScaleEasing_)
    : TweenCaseFunction(tweenObject_, secondScaleValue_),
      firstScaleValue(firstScaleValue_),
      secondScaleValue(secondScaleValue_),
      firstTime(firstTime_),
      secondTime(secondTime_),
      firstScaleEasing(firstScaleEasing_),
      secondScaleEasing(secondScaleEasing_) {
  if (Transform* t = Target()) startValue = t->localScale();
}

void TweenCaseTransfomPushScale::Invoke() {
  relativeState = delay * state;
  // With times 0.2 and 0.3 and a delay of 0.5, state 0.4 is the end of the first leg.
  if (relativeState <= firstTime) {
    // A zero time would divide by zero, so the fraction is 0 instead.
    const float fraction = firstTime != 0.0f ? Mathf::Clamp01(relativeState / firstTime) : 0.0f;
    Apply(Vector3::LerpUnclamped(startValue, firstScaleValue, Ease::Interpolate(fraction, firstScaleEasing)));
  } else {
    // In the same example state 0.6 is 0.3 elapsed, one third of the second leg.
    const float fraction = secondTime != 0.0f ? Mathf::Clamp01((relativeState - firstTime) / secondTime) : 0.0f;
    Apply(Vector3::LerpUnclamped(firstScaleValue, secondScaleValue, Ease::Interpolate(fraction, secondScaleEasing)));
  }
}

void TweenCaseTransfomPushScale::DefaultComplete() { Apply(secondScaleValue); }

void TweenCaseTransfomPushScale::Apply(const Vector3& scale) {
  if (Transform* t = Target()) t->SetLocalScale(scale);
}
