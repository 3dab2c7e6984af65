// TweenCase operations. The list bookkeeping (slots, killing lists) is the
// runner's; a case only asks it to add or queue itself.
#include "game/core/tween/tween_case.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/tween/tween.h"

using namespace engine;

// Configures and advances one animation. The setters only change fields that the case's list works
// from, and return the owning pointer so that calls chain. StartTween hands the case to
// Tween::AddTween, NextState moves its progress, and Kill queues its removal. started_ and
// isKilling together make a case single-use, so the list must be chosen before the start.
TweenCase::TweenCase() : easeFunction(&Ease::GetFunction(Ease::Type::Linear)) {}

std::shared_ptr<TweenCase> TweenCase::StartTween()
{
    std::shared_ptr<TweenCase> self = Self();
    if (!self) {
        Log::Error("[Tween]: A tween case must be made with TweenCase::Create to run; it was not started.");
        return nullptr;
    }
    if (started_ || isKilling) {
        Log::Warning("[Tween]: A tween case runs once; starting it again is ignored.");
        return self;
    }
    Tween::AddTween(self, tweenType);
    return self;
}

std::shared_ptr<TweenCase> TweenCase::Kill()
{
    // A repeated Kill skips this block, so the case is queued for removal at most once.
    if (!isKilling) {
        isActive = false;
        // A case that never entered a list (or has left it) is only marked.
        if (started_ && activeId >= 0) Tween::MarkForKilling(*this);
        isKilling = true;
    }
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::Complete()
{
    isPaused = false;
    // Only fields change here: no callback runs inside this call, and a killed case stays
    // inactive.
    state = 1.0f;
    isCompleted = true;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::Pause()
{
    isPaused = true;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::Resume()
{
    isPaused = false;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::SetEasing(Ease::Type type)
{
    easeFunction = &Ease::GetFunction(type);
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::EnableCustomEasing(std::shared_ptr<const EasingCurve> curve)
{
    if (!curve || curve->KeyCount() <= 0) {
        Log::Warning("[Tween]: A custom easing curve needs at least one key; the easing is unchanged.");
        return Self();
    }
    easingCurve = std::move(curve);
    // curveEase_ holds a raw pointer that stays valid only because easingCurve shares ownership,
    // so both must change together. With a last key at 2, progress 0.5 evaluates the curve at 1.
    curveEase_.curve = easingCurve.get();
    curveEase_.lastKeyTime = easingCurve->LastKeyTime();
    easeFunction = &curveEase_;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::SetTime(float newDelay)
{
    // With state at 0.5, a new duration of 4 leaves 2 seconds to run.
    delay = newDelay;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::SetUnscaledMode(bool unscaled)
{
    isUnscaled = unscaled;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::SetType(TweenType type)
{
    if (started_) {
        Log::Warning("[Tween]: SetType on a started tween case is ignored; pass the list to the factory instead.");
        return Self();
    }
    tweenType = type;
    return Self();
}

std::shared_ptr<TweenCase> TweenCase::OnComplete(TweenDelegate<> callback)
{
    onCompleteCallback += std::move(callback);
    return Self();
}

void TweenCase::NextState(float deltaTime)
{
    float step = 0.0f;
    if (delay > 0.0f) step = deltaTime / delay;
    else if (deltaTime > 0.0f) step = 1.0f;  // no duration (or a negative one): done at once
    // A duration of 0.5 and a deltaTime of 0.1 add 0.2; from 0.9 the sum 1.1 is cut to 1, which
    // completes the case.
    state = std::clamp(state + step, 0.0f, 1.0f);
    if (state >= 1.0f) isCompleted = true;
}
