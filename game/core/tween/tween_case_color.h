// TweenCaseColor: animates a colour handed to a callback. Unlike the float
// kind, the blend is clamped to the two colours.
#pragma once

#include "engine/core/color.h"
#include "game/core/tween/tween_case.h"

class TweenCaseColor : public TweenCase {
public:
    using TweenColorCallback = TweenDelegate<engine::Color>;

    TweenCaseColor(engine::Color startValue, engine::Color resultValue, TweenColorCallback callback);

    bool Validate() override { return true; }
    // callback(blend of the two colours by the eased progress clamped to 0..1)
    void Invoke() override;
    // callback(resultValue)
    void DefaultComplete() override;

    engine::Color startValue;
    engine::Color resultValue;
    TweenColorCallback callback;
};
