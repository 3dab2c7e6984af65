// EasingCurve: a hand-drawn curve a tween case can ease by instead of one of
// the Ease kinds (TweenCase::EnableCustomEasing). The engine's animation
// curves, or any keyed curve, plug in by implementing these three reads.
#pragma once

class EasingCurve {
public:
    virtual ~EasingCurve() = default;

    // The curve's value at `time` (in the curve's own time units).
    virtual float Evaluate(float time) const = 0;
    // How many keys the curve has; a curve without keys cannot ease.
    virtual int KeyCount() const = 0;
    // The time of the last key: progress 1 maps to it.
    virtual float LastKeyTime() const = 0;
};
