// The tween runner: list bookkeeping, the tick, compaction and the factories.
// The order of steps in Tick and ReorganizeActiveTweens is what keeps start
// order = completion order; change them with care.
#include "game/core/tween/tween.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/tween/tween_case_default.h"
#include "game/core/tween/tween_case_fixed_next_frame.h"
#include "game/core/tween/tween_case_late_next_frame.h"
#include "game/core/tween/tween_case_update_next_frame.h"

using namespace engine;

// Runs tween cases from three lists, advanced in Update, FixedUpdate and LateUpdate by the one
// component that instance refers to. The factories configure a case and start it, AddTween places
// it after the last live one, and Tick advances it, completes it and kills it. Removal only
// empties the slot and flags the list; the gap is closed before the next add, tick or whole-list
// call. Those walks run from slot 0 up to tweensCount, so they depend on live cases lying without
// gaps. Init replaces the lists and detaches what they held, so it belongs before the first start.
Ref<Tween> Tween::instance;
Tween::TweenList Tween::updateList;
Tween::TweenList Tween::fixedList;
Tween::TweenList Tween::lateList;
bool Tween::initialised = false;

namespace {

// A list of capacity 0 (the late list's default) gets this many slots first.
constexpr int kFirstGrowth = 4;

// The start-before-Init error is written once per process.
bool reportedStartBeforeInit = false;

const char* ListName(TweenType tweenType)
{
    switch (tweenType) {
    case TweenType::Update: return "Update";
    case TweenType::Fixed: return "Fixed";
    case TweenType::Late: return "Late";
    }
    return "unknown";
}

}  // namespace

// --- Set-up -----------------------------------------------------------------------

void Tween::Awake()
{
    if (instance.IsAlive()) return;  // the first runner stays the one
    // The reference is static while the runner is a scene object, so DontDestroyOnLoad is needed
    // to keep tweens running across a scene change. If the runner is destroyed all the same, the
    // next one to wake takes its place.
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void Tween::Init(int tweensUpdateCount, int tweensFixedCount, int tweensLateCount, bool systemLogs_)
{
    // May be called again: each list is emptied and resized, and the cases in it are dropped
    // without their completion callbacks being run here.
    systemLogs = systemLogs_;
    ResetList(updateList, tweensUpdateCount);
    ResetList(fixedList, tweensFixedCount);
    ResetList(lateList, tweensLateCount);
    initialised = true;
}

void Tween::ResetList(TweenList& list, int capacity)
{
    // Taken out first: a dropped case's destructor may call back into the runner.
    std::vector<std::shared_ptr<TweenCase>> old = std::move(list.tweens);
    // With activeId at -1, MarkForKilling and RemoveActiveTween both return early for a case that
    // someone still holds.
    for (auto& tweenCase : old) {
        if (!tweenCase) continue;
        // Detached for good: a holder's later Kill must not touch the new slots.
        tweenCase->activeId = -1;
        tweenCase->isActive = false;
        tweenCase->isKilling = true;
    }
    // A negative capacity counts as 0, and such a list grows on its first add. The raw pointers in
    // killingTweens are cleared while old still owns the cases. old is released on return, so a
    // destructor that calls back finds a list already reset.
    list.tweens.assign(static_cast<size_t>(std::max(capacity, 0)), nullptr);
    list.tweensCount = 0;
    list.hasActiveTweens = false;
    list.requiresActiveReorganization = false;
    list.reorganizeFromID = -1;
    list.maxActiveLookupID = -1;
    list.killingTweens.clear();
    list.killingTweens.reserve(list.tweens.size());
}

// --- Frame callbacks ------------------------------------------------------------------

void Tween::Update()
{
    // A second runner in the scene must not tick: the lists are static, so each case would advance
    // twice per frame.
    if (instance.Get() != this) return;
    Tick(updateList, Time::deltaTime(), Time::unscaledDeltaTime());
}

void Tween::FixedUpdate()
{
    if (instance.Get() != this) return;
    Tick(fixedList, Time::fixedDeltaTime(), Time::fixedUnscaledDeltaTime());
}

void Tween::LateUpdate()
{
    if (instance.Get() != this) return;
    Tick(lateList, Time::deltaTime(), Time::unscaledDeltaTime());
}

void Tween::Tick(TweenList& list, float scaledStep, float unscaledStep)
{
    // Counted before the early return, so framesCount also advances while the list is empty.
    ++list.framesCount;
    if (!list.hasActiveTweens) return;
    // Gaps must be closed before the walk. With cases in slots 0 and 2, tweensCount is 2 and the
    // loop would end before reaching slot 2.
    if (list.requiresActiveReorganization) ReorganizeActiveTweens(list);
    const bool scaledTimeStopped = Time::timeScale() == 0.0f;

    // NOTE: the count is read on every pass, so cases started by callbacks are
    // walked in this same tick. Nothing leaves a slot during the walk (kills
    // are deferred), so the raw pointer stays valid even if the list grows.
    for (int i = 0; i < list.tweensCount; ++i) {
        TweenCase* tweenCase = list.tweens[static_cast<size_t>(i)].get();
        if (!tweenCase) continue;
        // Validated ahead of the pause test, so a paused case that is no longer valid is still
        // killed.
        if (!tweenCase->Validate()) {
            tweenCase->Kill();
            continue;
        }
        if (!tweenCase->isActive || tweenCase->isPaused) continue;
        if (tweenCase->isUnscaled) {
            tweenCase->NextState(unscaledStep);
        } else {
            // At time scale 0 a scaled case is skipped altogether, not advanced by a zero step:
            // neither Invoke nor its completion runs. Unscaled cases go on.
            if (scaledTimeStopped) continue;
            tweenCase->NextState(scaledStep);
        }
        tweenCase->Invoke();
        // Completion has a fixed order: DefaultComplete first, so callbacks run after the case's
        // own finishing step, then the callbacks, then Kill.
        if (tweenCase->isCompleted) {
            tweenCase->DefaultComplete();
            // Moved out so that callbacks can touch the case (even add to it) safely.
            TweenCallback callbacks = std::exchange(tweenCase->onCompleteCallback, TweenCallback());
            callbacks();
            tweenCase->Kill();
        }
    }
    // Slots are emptied only now, after the walk, which is what lets the loop use raw pointers and
    // a plain index.
    RemoveKilled(list);
}

void Tween::RemoveKilled(TweenList& list)
{
    // Last to first. Popping (rather than walking, then clearing) also removes
    // a case killed by the destructor of one removed here.
    while (!list.killingTweens.empty()) {
        // Popped before the removal because a destructor run by RemoveActiveTween may queue
        // another case; popping afterwards would take off that new entry instead.
        TweenCase* tweenCase = list.killingTweens.back();
        list.killingTweens.pop_back();
        RemoveActiveTween(*tweenCase);
    }
}

// --- List bookkeeping ------------------------------------------------------------------

Tween::TweenList* Tween::ListOf(TweenType tweenType)
{
    // Without a default branch, a number outside the enum reaches the null return, and callers
    // treat null as no such list.
    switch (tweenType) {
    case TweenType::Update: return &updateList;
    case TweenType::Fixed: return &fixedList;
    case TweenType::Late: return &lateList;
    }
    return nullptr;
}

const Tween::TweenList& Tween::GetList(TweenType tweenType)
{
    // An empty list that lives for the whole process, so an unknown type still gets a valid
    // reference.
    static const TweenList kNone;
    const TweenList* list = ListOf(tweenType);
    return list ? *list : kNone;
}

void Tween::AddTween(std::shared_ptr<TweenCase> tweenCase, TweenType tweenType)
{
    TweenList* list = ListOf(tweenType);
    // An unknown list or a null case is ignored without a log line, and the case is never marked
    // as started.
    if (!list || !tweenCase) return;
    if (!initialised && !reportedStartBeforeInit) {
        reportedStartBeforeInit = true;
        Log::Error("[Tween]: A tween case was started before Tween.Init; the lists grow from empty. "
                   "Add the Tween module to the start-up settings.");
    }
    // The new slot is tweensCount, which is free only when there are no gaps. With slots 0 and 2
    // in use the count is 2, and the add would overwrite the case in slot 2.
    if (list->requiresActiveReorganization) ReorganizeActiveTweens(*list);
    if (list->tweensCount >= static_cast<int>(list->tweens.size())) Grow(*list, tweenType);

    // Taken by reference because tweenCase is moved into the slot below. The list shares ownership
    // from then on, so a caller need not keep the returned pointer for the tween to run.
    TweenCase& added = *tweenCase;
    added.isActive = true;
    added.started_ = true;
    added.listType_ = tweenType;
    const int slot = list->tweensCount;
    list->maxActiveLookupID = slot;
    added.activeId = slot;
    list->tweens[static_cast<size_t>(slot)] = std::move(tweenCase);
    ++list->tweensCount;
    list->hasActiveTweens = true;
}

void Tween::Grow(TweenList& list, TweenType tweenType)
{
    const size_t oldCapacity = list.tweens.size();
    // Doubles, but never to fewer than kFirstGrowth: 0 and 1 both become 4, and 300 becomes 600.
    const size_t newCapacity = std::max<size_t>(oldCapacity * 2, kFirstGrowth);
    Log::Warning(std::string("[Tween]: The ") + ListName(tweenType) + " list is full (" + std::to_string(oldCapacity) +
                 " cases); it grows to " + std::to_string(newCapacity) +
                 ". Raise its capacity in the start-up settings.");
    list.tweens.resize(newCapacity);
    // Room for one queue entry per slot, so that queuing kills in a tick need not allocate.
    list.killingTweens.reserve(newCapacity);
}

void Tween::MarkForKilling(TweenCase& tweenCase)
{
    TweenList* list = ListOf(tweenCase.listType_);
    // A negative activeId means the case is in no list, either never added or already removed. The
    // queue holds raw pointers; the slot's shared_ptr keeps the case alive until
    // RemoveActiveTween.
    if (!list || tweenCase.activeId < 0) return;
    list->killingTweens.push_back(&tweenCase);
}

void Tween::RemoveActiveTween(TweenCase& tweenCase)
{
    TweenList* list = ListOf(tweenCase.listType_);
    const int slot = tweenCase.activeId;
    // The slot must still hold this very case; otherwise a stale id would remove whatever case
    // took its place.
    if (!list || slot < 0 || slot >= static_cast<int>(list->tweens.size()) ||
        list->tweens[static_cast<size_t>(slot)].get() != &tweenCase) {
        return;
    }
    tweenCase.activeId = -1;
    list->requiresActiveReorganization = true;
    // Keeps the lowest freed slot, where the compaction has to begin: removing 5, then 2, then 7
    // leaves 2.
    if (list->reorganizeFromID == -1 || list->reorganizeFromID > slot) list->reorganizeFromID = slot;
    // Kept alive to the end of the call: releasing the slot may destroy the case.
    std::shared_ptr<TweenCase> removed = std::move(list->tweens[static_cast<size_t>(slot)]);
    --list->tweensCount;
    list->hasActiveTweens = list->tweensCount > 0;
}

void Tween::ReorganizeActiveTweens(TweenList& list)
{
    // Nothing is left to move, so the markers return to their empty state.
    if (list.tweensCount == 0) {
        list.requiresActiveReorganization = false;
        list.reorganizeFromID = -1;
        list.maxActiveLookupID = -1;
        return;
    }
    if (list.reorganizeFromID == list.maxActiveLookupID) {
        // Only the highest slot was freed.
        list.requiresActiveReorganization = false;
        list.reorganizeFromID = -1;
        --list.maxActiveLookupID;
        return;
    }
    // Moves each live case down by the number of gaps before it, which keeps their order. With
    // slots 0 to 5 and 1 and 3 freed, the case in 2 goes to 1, 4 to 2 and 5 to 3, and
    // maxActiveLookupID ends at 3.
    const int oldMax = list.maxActiveLookupID;
    list.maxActiveLookupID = list.reorganizeFromID - 1;
    int gap = 1;
    for (int i = list.reorganizeFromID + 1; i <= oldMax; ++i) {
        auto& slot = list.tweens[static_cast<size_t>(i)];
        if (!slot) {
            ++gap;
            continue;
        }
        const int target = i - gap;
        // The case's own id has to follow the move, or RemoveActiveTween would look in the old
        // slot and leave the case in the list.
        slot->activeId = target;
        list.maxActiveLookupID = target;
        list.tweens[static_cast<size_t>(target)] = std::move(slot);
        slot.reset();
    }
    list.requiresActiveReorganization = false;
    list.reorganizeFromID = -1;
}

void Tween::Reorganize(TweenType tweenType)
{
    const TweenList* list = ListOf(tweenType);
    // Cheap when no slot was freed, so the whole-list calls can run it each time.
    if (!list || !list->requiresActiveReorganization) return;
    switch (tweenType) {
    case TweenType::Update: ReorganizeUpdateActiveTweens(); break;
    case TweenType::Fixed: ReorganizeFixedActiveTweens(); break;
    case TweenType::Late: ReorganizeLateActiveTweens(); break;
    }
}

// --- Factories --------------------------------------------------------------------------

std::shared_ptr<TweenCase> Tween::DelayedCall(float delay, TweenCallback callback, bool unscaledTime,
                                              TweenType tweenType)
{
    // A bare case with no value to animate: the wait is its delay, and the callback is attached as
    // a completion callback.
    std::shared_ptr<TweenCase> tweenCase = TweenCase::Create<TweenCaseDefault>();
    tweenCase->delay = delay;
    tweenCase->isUnscaled = unscaledTime;
    tweenCase->tweenType = tweenType;
    tweenCase->onCompleteCallback += std::move(callback);
    return tweenCase->StartTween();
}

std::shared_ptr<TweenCase> Tween::NextFrame(TweenCallback callback, int framesOffset, bool unscaledTime,
                                            TweenType updateMethod)
{
    std::shared_ptr<TweenCase> tweenCase;
    switch (updateMethod) {
    case TweenType::Update:
        tweenCase = TweenCase::Create<TweenCaseUpdateNextFrame>(std::move(callback), framesOffset);
        break;
    case TweenType::Fixed:
        tweenCase = TweenCase::Create<TweenCaseFixedNextFrame>(std::move(callback), framesOffset);
        break;
    case TweenType::Late:
        tweenCase = TweenCase::Create<TweenCaseLateNextFrame>(std::move(callback), framesOffset);
        break;
    }
    // Still null only when updateMethod matched none of the lists. The caller then receives null,
    // so a result must be checked before calls are chained on it.
    if (!tweenCase) {
        Log::Warning("[Tween]: NextFrame needs the Update, Fixed or Late list; nothing was started.");
        return nullptr;
    }
    tweenCase->isUnscaled = unscaledTime;
    tweenCase->tweenType = updateMethod;
    return tweenCase->StartTween();
}

std::shared_ptr<TweenCase> Tween::DoFloat(float startValue, float resultValue, float time,
                                          TweenCaseFloat::TweenFloatCallback callback, bool unscaledTime,
                                          TweenType tweenType)
{
    std::shared_ptr<TweenCase> tweenCase = TweenCase::Create<TweenCaseFloat>(startValue, resultValue, std::move(callback));
    // time goes into delay, the same field that holds the wait in DelayedCall; here it is the
    // length of the animation.
    tweenCase->delay = time;
    tweenCase->isUnscaled = unscaledTime;
    tweenCase->tweenType = tweenType;
    return tweenCase->StartTween();
}

std::shared_ptr<TweenCase> Tween::DoColor(Color startValue, Color resultValue, float time,
                                          TweenCaseColor::TweenColorCallback callback, bool unscaledTime,
                                          TweenType tweenType)
{
    std::shared_ptr<TweenCase> tweenCase = TweenCase::Create<TweenCaseColor>(startValue, resultValue, std::move(callback));
    tweenCase->delay = time;
    tweenCase->isUnscaled = unscaledTime;
    tweenCase->tweenType = tweenType;
    return tweenCase->StartTween();
}

// --- Whole lists ------------------------------------------------------------------------

namespace {

template <class F>
void ForEachLive(Tween::TweenList* list, F&& action)
{
    // Reads tweensCount on each pass and expects a list without gaps, so callers run Reorganize
    // first.
    if (!list) return;
    for (int i = 0; i < list->tweensCount; ++i)
        if (TweenCase* tweenCase = list->tweens[static_cast<size_t>(i)].get()) action(*tweenCase);
}

}  // namespace

void Tween::Pause(TweenType tweenType)
{
    // Sets a flag on the cases present now; a case started afterwards is not paused by this call.
    Reorganize(tweenType);
    ForEachLive(ListOf(tweenType), [](TweenCase& c) { c.isPaused = true; });
}

void Tween::Resume(TweenType tweenType)
{
    Reorganize(tweenType);
    ForEachLive(ListOf(tweenType), [](TweenCase& c) { c.isPaused = false; });
}

void Tween::Remove(TweenType tweenType)
{
    // Killing inside the walk works because kills are deferred: the slots stay filled until the
    // list's next tick ends.
    Reorganize(tweenType);
    ForEachLive(ListOf(tweenType), [](TweenCase& c) { c.Kill(); });
}

void Tween::PauseAll()
{
    Pause(TweenType::Update);
    Pause(TweenType::Fixed);
    Pause(TweenType::Late);
}

void Tween::ResumeAll()
{
    Resume(TweenType::Update);
    Resume(TweenType::Fixed);
    Resume(TweenType::Late);
}

void Tween::RemoveAll()
{
    Remove(TweenType::Update);
    Remove(TweenType::Fixed);
    Remove(TweenType::Late);
}

// --- Routines ----------------------------------------------------------------------------

RoutineHandle Tween::RunRoutine(Routine routine)
{
    // A routine needs a live component to run on, whereas tweens can be added without one. With no
    // runner the caller gets an empty handle.
    Tween* runner = instance.Get();
    if (!runner) {
        Log::Error("[Tween]: There is no Tween runner to start the routine on; the routine was not started.");
        return {};
    }
    return runner->StartCoroutine(std::move(routine));
}

void Tween::StopRoutine(RoutineHandle handle)
{
    // Without a runner there is nothing to stop, so this stays silent where RunRoutine logs an
    // error.
    if (Tween* runner = instance.Get()) runner->StopCoroutine(handle);
}

ENGINE_REGISTER_TYPE(Tween);
