// Tween: the runner of every value animation (tween case) of the game. It is
// one component on the start-up object, kept across scene loads, but all its
// state is static: the rest of the game starts and stops animations through
// the static operations below and through the TweenCase each start returns.
//
// Three update lists, one per frame callback of the runner's component:
//   Update: walked in Update, by the frame's delta time
//   Fixed:  walked in FixedUpdate, by the fixed step
//   Late:   walked in LateUpdate, by the frame's delta time
// Each list is a slot array with the capacity given to Init, walked once per
// callback. A walk (one tick) advances every active, unpaused case by
// step / duration, applies the eased value, and on completion sets the final
// value, runs the completion callbacks and kills the case.
//
// Rules of the walk:
//   - Cases started by callbacks during the walk are appended to the list
//     and advanced in the same walk.
//   - Kills are deferred: a killed case stays in its slot, inactive, until
//     the end of its list's next tick (the current one when killed during
//     it); the freed slots are compacted before the next walk or start,
//     from the lowest freed slot up, keeping start order. So cases always
//     complete in the order they were started.
//   - While the time scale is exactly 0, scaled cases (delayed and
//     next-frame calls included) are left untouched; unscaled ones go on.
//   - A case whose Validate fails (its object is gone) is killed, paused or
//     not, and its callbacks never run.
//   - Only the registered instance ticks; a second runner does nothing.
//   - A full list doubles its slots with one warning (a tick that starts
//     nothing never allocates).
//
// Main thread only. Callbacks may start, kill, complete or pause any case.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/tween/tween_case.h"
#include "game/core/tween/tween_case_color.h"
#include "game/core/tween/tween_case_float.h"
#include "game/core/tween/tween_delegate.h"
#include "game/core/tween/tween_type.h"

class Tween : public engine::Component {
    ENGINE_OBJECT(Tween)

public:
    // The argument-free callback of a completed case, a delayed or a next-frame call.
    using TweenCallback = TweenDelegate<>;

    // One update list's state (the runner keeps one per TweenType).
    struct TweenList {
        int framesCount = 0;                              // ticks since the process started
        std::vector<std::shared_ptr<TweenCase>> tweens;   // the slots
        int tweensCount = 0;                              // live cases in the list
        bool hasActiveTweens = false;                     // tweensCount above 0
        bool requiresActiveReorganization = false;        // a case left; slots not compact
        int reorganizeFromID = -1;                        // lowest freed slot; -1 none
        int maxActiveLookupID = -1;                       // highest slot in use; -1 none
        std::vector<TweenCase*> killingTweens;            // killed, removed at the next tick's end
    };

    // The runner component; empty until one has been created.
    static engine::Ref<Tween> instance;

    // Stored by Init for the module's settings; nothing reads it.
    bool systemLogs = false;

    // --- Set-up -----------------------------------------------------------------
    // Makes this runner the instance (and keeps its object across scene
    // loads) unless one already exists.
    void Awake() override;
    // Sets the three lists up, empty, with these capacities. Any case left
    // from an earlier set-up is dropped without its callbacks.
    void Init(int tweensUpdateCount, int tweensFixedCount, int tweensLateCount, bool systemLogs);

    // --- Frame callbacks: one tick of a list each --------------------------------
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // --- Factories: each makes its case, starts it at once and returns it ----------
    // A case of duration `delay` whose completion runs `callback`.
    static std::shared_ptr<TweenCase> DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false,
                                                  TweenType tweenType = TweenType::Update);
    // Runs `callback` at the tick of `updateMethod`'s list `framesOffset` ticks
    // from now (offset 0 from a callback of that list's walk: this tick).
    // Null for a list outside the three.
    static std::shared_ptr<TweenCase> NextFrame(TweenCallback callback, int framesOffset = 1, bool unscaledTime = false,
                                                TweenType updateMethod = TweenType::Update);
    // Animates a float from startValue to resultValue over `time` seconds.
    static std::shared_ptr<TweenCase> DoFloat(float startValue, float resultValue, float time,
                                              TweenCaseFloat::TweenFloatCallback callback, bool unscaledTime = false,
                                              TweenType tweenType = TweenType::Update);
    // Animates a colour from startValue to resultValue over `time` seconds.
    static std::shared_ptr<TweenCase> DoColor(engine::Color startValue, engine::Color resultValue, float time,
                                              TweenCaseColor::TweenColorCallback callback, bool unscaledTime = false,
                                              TweenType tweenType = TweenType::Update);

    // --- Whole lists ------------------------------------------------------------------
    // Pause, resume or kill every live case of a list.
    static void Pause(TweenType tweenType);
    static void Resume(TweenType tweenType);
    static void Remove(TweenType tweenType);
    static void PauseAll();
    static void ResumeAll();
    static void RemoveAll();

    // --- Routines on the runner's object (they survive scene loads) ---------------------
    // Empty handle, with an error line, when there is no runner.
    static engine::RoutineHandle RunRoutine(engine::Routine routine);
    static void StopRoutine(engine::RoutineHandle handle);

    // --- Read-only views ------------------------------------------------------------------
    static int UpdateFramesCount() { return updateList.framesCount; }
    static int FixedFramesCount() { return fixedList.framesCount; }
    static int LateFramesCount() { return lateList.framesCount; }
    static const std::vector<std::shared_ptr<TweenCase>>& UpdateTweens() { return updateList.tweens; }
    static const std::vector<std::shared_ptr<TweenCase>>& FixedTweens() { return fixedList.tweens; }
    static const std::vector<std::shared_ptr<TweenCase>>& LateTweens() { return lateList.tweens; }
    // The whole state of one list (an empty list for a value outside the three).
    static const TweenList& GetList(TweenType tweenType);

private:
    friend class TweenCase;

    // Puts a case into a list: compacts first, grows a full list, appends.
    static void AddTween(std::shared_ptr<TweenCase> tweenCase, TweenType tweenType);
    // Queues a killed case for removal at the end of its list's next tick.
    static void MarkForKilling(TweenCase& tweenCase);
    // Takes a case out of its slot (the slot stays empty until compaction).
    static void RemoveActiveTween(TweenCase& tweenCase);

    static void ReorganizeUpdateActiveTweens() { ReorganizeActiveTweens(updateList); }
    static void ReorganizeFixedActiveTweens() { ReorganizeActiveTweens(fixedList); }
    static void ReorganizeLateActiveTweens() { ReorganizeActiveTweens(lateList); }
    static void ReorganizeActiveTweens(TweenList& list);
    static void Reorganize(TweenType tweenType);

    static TweenList* ListOf(TweenType tweenType);
    static void ResetList(TweenList& list, int capacity);
    static void Grow(TweenList& list, TweenType tweenType);
    static void Tick(TweenList& list, float scaledStep, float unscaledStep);
    static void RemoveKilled(TweenList& list);

    static TweenList updateList;
    static TweenList fixedList;
    static TweenList lateList;
    static bool initialised;
};
