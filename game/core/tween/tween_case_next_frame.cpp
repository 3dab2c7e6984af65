// Next-frame cases: complete themselves when their list's tick count is due.
#include "game/core/tween/tween_case_next_frame.h"

#include <limits>
#include <utility>

TweenCaseNextFrame::TweenCaseNextFrame(TweenDelegate<> callback_, int framesOffset_)
    : callback(std::move(callback_)), framesOffset(framesOffset_)
{
    delay = std::numeric_limits<float>::max();
}

void TweenCaseNextFrame::Invoke()
{
    if (CheckFrameState()) Complete();
}

void TweenCaseNextFrame::DefaultComplete() { callback(); }
