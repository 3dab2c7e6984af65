// Next-frame call of the Update list.
#include "game/core/tween/tween_case_update_next_frame.h"

#include "game/core/tween/tween.h"

// Sets the due count before the base start, so later checks have it; a count already past it is
// due too.
std::shared_ptr<TweenCase> TweenCaseUpdateNextFrame::StartTween()
{
    resultFrame = framesOffset + Tween::UpdateFramesCount();
    return TweenCase::StartTween();
}

bool TweenCaseUpdateNextFrame::CheckFrameState() { return resultFrame <= Tween::UpdateFramesCount(); }
