// Colour animation through a callback.
#include "game/core/tween/tween_case_color.h"

#include <utility>

using namespace engine;

// Blends two colours by eased progress and hands each result to the callback.
TweenCaseColor::TweenCaseColor(Color startValue_, Color resultValue_, TweenColorCallback callback_)
    : startValue(startValue_), resultValue(resultValue_), callback(std::move(callback_))
{
}

void TweenCaseColor::Invoke() { callback(Color::Lerp(startValue, resultValue, Interpolate(state))); }

// Passes the exact end colour, whatever the easing gives at progress 1.
void TweenCaseColor::DefaultComplete() { callback(resultValue); }
