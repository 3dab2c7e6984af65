// TweenCaseDefault: a case that animates nothing. With its duration as the
// delay and the callback as its completion, it is the runner's delayed call.
#pragma once

#include "game/core/tween/tween_case.h"

class TweenCaseDefault : public TweenCase {
public:
    bool Validate() override { return true; }
    void Invoke() override {}
    void DefaultComplete() override {}
};
