// TweenCaseFloat: animates a float handed to a callback, from a start value to
// a result value. The eased fraction is not clamped, so back and elastic
// easings overshoot the ends.
#pragma once

#include "game/core/tween/tween_case.h"

class TweenCaseFloat : public TweenCase {
public:
    using TweenFloatCallback = TweenDelegate<float>;

    TweenCaseFloat(float startValue, float resultValue, TweenFloatCallback callback);

    bool Validate() override { return true; }
    // callback(startValue + (resultValue - startValue) x eased progress)
    void Invoke() override;
    // callback(resultValue)
    void DefaultComplete() override;

    float startValue = 0.0f;
    float resultValue = 0.0f;
    TweenFloatCallback callback;
};
