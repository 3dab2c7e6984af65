// Float animation through a callback.
#include "game/core/tween/tween_case_float.h"

#include <utility>

// Feeds a callback with a float moved between two values by eased progress.
TweenCaseFloat::TweenCaseFloat(float startValue_, float resultValue_, TweenFloatCallback callback_)
    : startValue(startValue_), resultValue(resultValue_), callback(std::move(callback_))
{
}

// Not clamped: from 10 to 20, an eased 1.1 gives 21.
void TweenCaseFloat::Invoke() { callback(startValue + (resultValue - startValue) * Interpolate(state)); }

void TweenCaseFloat::DefaultComplete() { callback(resultValue); }
