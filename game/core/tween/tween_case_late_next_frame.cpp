// Next-frame call of the Late list.
#include "game/core/tween/tween_case_late_next_frame.h"

#include "game/core/tween/tween.h"

// Turns the tick offset into an absolute Late-list count at start: offset 2 at count 10 is due at
// 12.
std::shared_ptr<TweenCase> TweenCaseLateNextFrame::StartTween()
{
    resultFrame = framesOffset + Tween::LateFramesCount();
    return TweenCase::StartTween();
}

bool TweenCaseLateNextFrame::CheckFrameState() { return resultFrame <= Tween::LateFramesCount(); }
