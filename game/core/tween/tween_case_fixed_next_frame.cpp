// Next-frame call of the Fixed list.
#include "game/core/tween/tween_case_fixed_next_frame.h"

#include "game/core/tween/tween.h"

// Turns the offset into an absolute Fixed tick at the start: offset 2 at tick 10 is due from tick
// 12.
std::shared_ptr<TweenCase> TweenCaseFixedNextFrame::StartTween()
{
    resultFrame = framesOffset + Tween::FixedFramesCount();
    return TweenCase::StartTween();
}

bool TweenCaseFixedNextFrame::CheckFrameState() { return resultFrame <= Tween::FixedFramesCount(); }
