// TweenCaseNextFrame: a call made once a given number of ticks of one list
// have passed. Its duration is the largest float, so time never completes it;
// each tick it checks the list's frame count and completes itself when due,
// which runs the callback. One kind per list counts that list's ticks.
#pragma once

#include "game/core/tween/tween_case.h"

class TweenCaseNextFrame : public TweenCase {
public:
    TweenCaseNextFrame(TweenDelegate<> callback, int framesOffset);

    bool Validate() override { return true; }
    // Completes the case once CheckFrameState() holds.
    void Invoke() override;
    // Runs the callback.
    void DefaultComplete() override;
    // True when the list's frame count has reached resultFrame.
    virtual bool CheckFrameState() = 0;

    TweenDelegate<> callback;
    int resultFrame = 0;   // the list's frame count at which the call is due
    int framesOffset = 0;  // ticks after the start; 0 inside a tick means this tick
};
