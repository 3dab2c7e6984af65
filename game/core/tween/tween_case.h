// TweenCase: one running value animation (a "case"): its duration, progress,
// easing, pause and kill flags and its completion callback. The runner
// (tween.h) owns a case while it runs; whoever keeps the shared pointer a
// factory returns owns it too, so a kept case can be read, killed or
// completed at any time without dangling. Concrete kinds derive from this
// class and give Validate, Invoke and DefaultComplete.
//
// Lifecycle: created -> started (active, in a list) -> paused / resumed ->
// completed (final value, callbacks) or killed -> removed at the end of its
// list's next tick. A case is used once; nothing restarts it.
//
// Cases are made with TweenCase::Create so that they live in recycled storage
// and can hand out shared pointers to themselves for call chains:
//   Tween::DoFloat(0, 1, 0.5f, {this, [this](float v) { alpha = v; }})
//       ->SetEasing(Ease::Type::QuadOut)
//       ->OnComplete(Tween::TweenCallback::Bind<&Panel::Hide>(this));
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/tween/ease.h"
#include "game/core/tween/easing_curve.h"
#include "game/core/tween/tween_case_allocator.h"
#include "game/core/tween/tween_delegate.h"
#include "game/core/tween/tween_type.h"

class TweenCase : public std::enable_shared_from_this<TweenCase> {
public:
    // Makes a case of kind T in recycled storage. It is not started yet.
    template <class T, class... A>
    static std::shared_ptr<T> Create(A&&... args)
    {
        static_assert(std::is_base_of_v<TweenCase, T>, "tween cases derive from TweenCase");
        return std::allocate_shared<T>(TweenCaseAllocator<T>(), std::forward<A>(args)...);
    }

    TweenCase();
    virtual ~TweenCase() = default;
    TweenCase(const TweenCase&) = delete;
    TweenCase& operator=(const TweenCase&) = delete;

    // --- State (read freely; write through the operations below) -----------
    int activeId = -1;            // slot in its list; -1 when not in one
    float delay = 0.0f;           // the DURATION in seconds (not a start delay)
    bool isActive = false;        // from start until killed
    bool isPaused = false;        // paused cases are not advanced
    bool isUnscaled = false;      // advanced by unscaled time
    bool isCompleted = false;     // progress reached 1
    TweenType tweenType = TweenType::Update;  // the list it runs (or will run) in
    bool isKilling = false;       // already queued for removal
    float state = 0.0f;           // progress 0 to 1
    const Ease::EaseFunction* easeFunction;   // progress -> eased fraction; never null
    engine::Ref<engine::GameObject> parentObject;  // carrier of the animated target, if any
    TweenDelegate<> onCompleteCallback;       // run once at completion, calls in the order added
    std::shared_ptr<const EasingCurve> easingCurve;  // the custom curve, when one is set

    // --- Kinds implement these ------------------------------------------------
    // Adds the case to the list named by tweenType. Refused (one warning) for
    // a case that was already started or killed.
    virtual std::shared_ptr<TweenCase> StartTween();
    // False when the animated object no longer exists: the case is then killed.
    virtual bool Validate() = 0;
    // Applies the eased progress to the target.
    virtual void Invoke() = 0;
    // Sets the final value.
    virtual void DefaultComplete() = 0;

    // --- Operations; all but Interpolate and NextState return the case ---------
    // Queues the case for removal; its completion callback will not run.
    std::shared_ptr<TweenCase> Kill();
    // Unpauses and marks it complete; it finishes at its list's next tick.
    std::shared_ptr<TweenCase> Complete();
    std::shared_ptr<TweenCase> Pause();
    std::shared_ptr<TweenCase> Resume();
    std::shared_ptr<TweenCase> SetEasing(Ease::Type type);
    // Eases by `curve` evaluated at progress x (the time of its last key, read
    // now). A missing curve or one without keys is refused with a warning.
    std::shared_ptr<TweenCase> EnableCustomEasing(std::shared_ptr<const EasingCurve> curve);
    // A new duration; the progress already made stays.
    std::shared_ptr<TweenCase> SetTime(float newDelay);
    std::shared_ptr<TweenCase> SetUnscaledMode(bool unscaled);
    // Chooses the list before the start; a started case stays where it is
    // (moving it would corrupt both lists), so that is refused with a warning.
    std::shared_ptr<TweenCase> SetType(TweenType type);
    // Appends a completion callback; several run in the order added.
    std::shared_ptr<TweenCase> OnComplete(TweenDelegate<> callback);

    // The eased fraction at progress p.
    float Interpolate(float p) const { return (*easeFunction)(p); }
    // One progress step of `deltaTime` seconds: state = clamp(state +
    // deltaTime / delay, 0, 1), complete at 1. A duration of 0 or less takes
    // one whole step at the first deltaTime above 0 (never 0 / 0).
    void NextState(float deltaTime);

protected:
    // This case as a shared pointer (null for a case not made by Create).
    std::shared_ptr<TweenCase> Self() { return weak_from_this().lock(); }

private:
    friend class Tween;

    // The easing of EnableCustomEasing: the curve at p x its last key time.
    class CurveEase final : public Ease::EaseFunction {
    public:
        float operator()(float p) const override { return curve->Evaluate(p * lastKeyTime); }
        const EasingCurve* curve = nullptr;
        float lastKeyTime = 0.0f;
    };

    CurveEase curveEase_;
    TweenType listType_ = TweenType::Update;  // the list AddTween put it in
    bool started_ = false;
};
