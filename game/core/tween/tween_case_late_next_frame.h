// TweenCaseLateNextFrame: a next-frame call counted in ticks of the Late list.
#pragma once

#include "game/core/tween/tween_case_next_frame.h"

class TweenCaseLateNextFrame : public TweenCaseNextFrame {
public:
    using TweenCaseNextFrame::TweenCaseNextFrame;

    // Fixes resultFrame from the list's tick count now, then starts.
    std::shared_ptr<TweenCase> StartTween() override;
    bool CheckFrameState() override;
};
