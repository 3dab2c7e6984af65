// Tests of the tween runner: the tick, completion order, kills, pauses, the
// time scale, next-frame and delayed calls, compaction and list growth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/world.h"
#include "game/core/tween/tween.h"
#include "game/core/tween/tween_case_default.h"
#include "tests/game/core/tween/tween_test_support.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Time;
using tween_test::TweenTest;

constexpr float kQuarter = 0.25f;  // exact in binary, so progress sums are exact

// A kind whose target is a scene object, as the animated kinds have.
class TargetCase : public TweenCase {
public:
    explicit TargetCase(std::vector<std::string>* events_) : events(events_) {}
    // The runner asks this before it advances the case. Once the target is destroyed the answer is
    // false, and the case is killed without a final value or a completion callback.
    bool Validate() override { return parentObject.IsAlive(); }
    // The state is written into the event with six decimals, so a test can tell at which progress
    // the call came, as in "invoke 0.250000".
    void Invoke() override { events->push_back("invoke " + std::to_string(state)); }
    void DefaultComplete() override { events->push_back("final"); }
    std::vector<std::string>* events;
};

std::shared_ptr<TweenCase> StartTarget(GameObject* target, std::vector<std::string>* events, float duration)
{
    auto c = TweenCase::Create<TargetCase>(events);
    // The target and the duration are set before StartTween, so the case is complete by the time a
    // tick can validate or advance it.
    c->parentObject = target;
    c->delay = duration;
    return c->StartTween();
}

const Tween::TweenList& UpdateList() { return Tween::GetList(TweenType::Update); }

class TweenRunnerTest : public TweenTest {
protected:
    // A delayed call that records `name` when it fires.
    std::shared_ptr<TweenCase> Call(const std::string& name, float delay, bool unscaled = false,
                                    TweenType type = TweenType::Update)
    {
        // The name is captured by value because the callback runs long after this function has
        // returned. This recording call is the first completion call of the case, so callbacks
        // chained with OnComplete record after it.
        return Tween::DelayedCall(delay, [this, name] { events.push_back(name); }, unscaled, type);
    }

    std::vector<std::string> events;
};

// --- The tick ---------------------------------------------------------------------

TEST_F(TweenRunnerTest, TickAdvancesInvokesThenSetsFinalValueThenCallsBackOnce)
{
    std::vector<float> values;
    auto c = Tween::DoFloat(0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); });
    // -1 lies outside the range of the tween, so it marks the place of the completion callback
    // among the recorded values.
    c->OnComplete([&] { values.push_back(-1.0f); });

    Step(3, kQuarter);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f}));
    EXPECT_FALSE(c->isCompleted);

    Step(1, kQuarter);
    // Invoke at progress 1, then the final value, then the completion callback.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f, -1.0f}));
    EXPECT_TRUE(c->isCompleted);
    EXPECT_FALSE(c->isActive);
    EXPECT_EQ(c->activeId, -1);
    EXPECT_EQ(UpdateList().tweensCount, 0);
    EXPECT_FALSE(UpdateList().hasActiveTweens);

    // A completed case has left the list, so further ticks must add nothing to the six recorded
    // values.
    Step(4, kQuarter);
    EXPECT_EQ(values.size(), 6u);
}

TEST_F(TweenRunnerTest, EveryListTicksInItsOwnCallbackByItsOwnStep)
{
    float update = 0, fixed = 0, late = 0;
    Tween::DoFloat(0, 1, 1.0f, [&](float v) { update = v; }, false, TweenType::Update);
    Tween::DoFloat(0, 1, 1.0f, [&](float v) { fixed = v; }, false, TweenType::Fixed);
    Tween::DoFloat(0, 1, 1.0f, [&](float v) { late = v; }, false, TweenType::Late);
    // The counts keep rising for as long as the runner ticks, so the test compares differences and
    // does not rely on a start at zero.
    const int fixedTicks = Tween::FixedFramesCount();

    Step(1, 0.05f);  // 0.05 s of frame time: two fixed steps of 0.02 s
    EXPECT_FLOAT_EQ(update, 0.05f);
    EXPECT_FLOAT_EQ(late, 0.05f);
    EXPECT_FLOAT_EQ(fixed, 0.04f);
    EXPECT_EQ(Tween::FixedFramesCount() - fixedTicks, 2);
}

TEST_F(TweenRunnerTest, FrameCountsRiseOnEveryTickEvenWithEmptyLists)
{
    const int update = Tween::UpdateFramesCount();
    const int late = Tween::LateFramesCount();
    const int fixed = Tween::FixedFramesCount();
    Step(3, 0.02f);
    EXPECT_EQ(Tween::UpdateFramesCount() - update, 3);
    EXPECT_EQ(Tween::LateFramesCount() - late, 3);
    EXPECT_EQ(Tween::FixedFramesCount() - fixed, 3);
}

TEST_F(TweenRunnerTest, ZeroOrNegativeDurationCompletesAtTheFirstTickThatAdvancesTime)
{
    for (float duration : {0.0f, -0.5f}) {
        SCOPED_TRACE(duration);
        std::vector<float> values;
        auto c = Tween::DoFloat(3.0f, 7.0f, duration, [&](float v) { values.push_back(v); });
        c->OnComplete([&] { values.push_back(-1.0f); });
        Step(1);
        // The case finishes in one tick, yet 7 is recorded twice: once by the invoke at progress 1
        // and once by the final value. No value between 3 and 7 appears.
        EXPECT_EQ(values, (std::vector<float>{7.0f, 7.0f, -1.0f}));
    }
}

TEST_F(TweenRunnerTest, ZeroDurationMeetingAZeroStepWaitsWithoutNaN)
{
    auto c = Call("fired", 0.0f, /*unscaled=*/true);
    // The step is 0 / 0 here. The case must keep state 0, because a NaN state would never compare
    // as finished and the case would stay in the list for good.
    Step(1, 0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(std::isnan(c->state));
    EXPECT_EQ(c->state, 0.0f);
    Step(1, 0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"fired"}));
    Step(2, 0.016f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenRunnerTest, SetTimeKeepsTheProgressMade)
{
    auto c = Call("done", 2.0f);
    Step(4, kQuarter);  // one second: half way
    EXPECT_FLOAT_EQ(c->state, 0.5f);
    // The state holds a fraction, not elapsed seconds. After the change each quarter second adds
    // 0.25 / 4 = 0.0625, so seven steps reach 0.9375 and the eighth reaches 1.
    c->SetTime(4.0f);   // the remaining half now takes two more seconds
    Step(7, kQuarter);
    EXPECT_TRUE(events.empty());
    Step(1, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

// --- Order within a tick --------------------------------------------------------------

TEST_F(TweenRunnerTest, CasesOnOneTargetApplyAndCompleteInStartOrder)
{
    float scale = 1.0f;
    Tween::DoFloat(1.0f, 2.0f, 1.0f, [&](float v) { scale = v; })->OnComplete([&] { events.push_back("A"); });
    Tween::DoFloat(1.0f, 0.0f, 1.0f, [&](float v) { scale = v; })->OnComplete([&] { events.push_back("B"); });
    // After one step the first case writes 1.25 and the second overwrites it with 0.75. The result
    // depends on the walk following the start order.
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(scale, 0.75f);  // B wrote last
    Step(3, kQuarter);
    EXPECT_FLOAT_EQ(scale, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B"}));
}

TEST_F(TweenRunnerTest, CallbackKillingALaterDueCaseStopsItsCallback)
{
    // Declared first because the callback of A refers to it before B has been started. The
    // callback runs in a later step, when the pointer is already filled.
    std::shared_ptr<TweenCase> b;
    Call("A", 0.5f)->OnComplete([&] { b->Kill(); });
    b = Call("B", 0.5f);
    // Both cases are due in the second step. A completes first, and B is still waiting for its
    // turn in the same walk, so the kill arrives in time to stop it.
    Step(2, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"A"}));
    EXPECT_EQ(UpdateList().tweensCount, 0);  // B left at the end of this same tick
    EXPECT_EQ(b->activeId, -1);
}

TEST_F(TweenRunnerTest, CallbackCompletingALaterCaseFinishesItInTheSameTick)
{
    std::shared_ptr<TweenCase> b;
    Call("A", 0.5f)->OnComplete([&] { b->Complete(); });
    b = Call("B", 1.0f);
    // B is only half way when A completes it. It sits behind A in the list, so the same walk still
    // reaches it and finishes it there.
    Step(2, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(TweenRunnerTest, CallbackCompletingAnEarlierCaseFinishesItAtTheNextTick)
{
    // This case takes the slot before A, so the walk has already passed it when A fires.
    // Completing it then can only take effect in the following tick.
    auto c = Call("C", 1.0f);
    Call("A", 0.5f)->OnComplete([&] { c->Complete(); });
    Step(2, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"A"}));
    Step(1, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "C"}));
}

TEST_F(TweenRunnerTest, CaseStartedByACallbackAdvancesOnceInTheSameTick)
{
    std::shared_ptr<TweenCase> started;
    Tween::DelayedCall(0.0f, [&] { started = Call("late", 1.0f); });
    Step(1, kQuarter);
    ASSERT_TRUE(started);
    // The new case is appended while the list is being walked, and the walk goes on to reach it.
    // It therefore gets the full quarter step of that tick, and three more steps finish it.
    EXPECT_FLOAT_EQ(started->state, 0.25f);
    Step(3, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"late"}));
}

TEST_F(TweenRunnerTest, CompletionCallbacksRunOnceInTheOrderAdded)
{
    Call("first", 0.25f)->OnComplete([&] { events.push_back("second"); })->OnComplete([&] { events.push_back("third"); });
    Step(3, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "third"}));
}

// --- Kill, complete, pause ---------------------------------------------------------------

TEST_F(TweenRunnerTest, KilledCaseStaysInItsSlotUntilTheEndOfTheNextTick)
{
    auto c = Call("never", 1.0f);
    c->Kill();
    EXPECT_FALSE(c->isActive);
    EXPECT_TRUE(c->isKilling);
    // Kill only queues the removal. The slot must stay filled until the end of a tick, because a
    // walk may be in progress when Kill is called.
    EXPECT_EQ(UpdateList().tweensCount, 1);
    EXPECT_EQ(Tween::UpdateTweens()[0], c);
    c->Kill();  // already queued: nothing more
    Step(1, kQuarter);
    EXPECT_EQ(UpdateList().tweensCount, 0);
    EXPECT_EQ(c->activeId, -1);
    // The killed case was skipped by the tick that removed it, so it made no progress.
    EXPECT_EQ(c->state, 0.0f);
    Step(8, kQuarter);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenRunnerTest, CompleteOnAPausedCaseResumesAndFinishesItAtTheNextTick)
{
    // The long delay ensures that two quarter steps could not finish the case by time alone, so
    // the event can only come from Complete.
    auto c = Call("done", 10.0f);
    c->Pause();
    Step(1, kQuarter);
    EXPECT_EQ(c->state, 0.0f);
    c->Complete();
    EXPECT_FALSE(c->isPaused);
    EXPECT_TRUE(events.empty());  // not at once
    Step(1, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(TweenRunnerTest, CompleteOnAKilledCaseHasNoVisibleEffect)
{
    float value = 0.0f;
    auto c = Tween::DoFloat(0, 5, 1.0f, [&](float v) { value = v; });
    c->OnComplete([&] { events.push_back("done"); });
    c->Kill();
    c->Complete();
    Step(2, kQuarter);
    // The final value must be withheld as well as the callback: Complete on its own would have set
    // the value to 5.
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(TweenRunnerTest, PausedCaseWaitsAndResumesWhereItStopped)
{
    auto c = Call("done", 1.0f);
    Step(1, kQuarter);
    c->Pause();
    Step(8, kQuarter);
    // The two seconds spent paused would have finished the case twice over. Keeping 0.25 means
    // that three more steps are enough after the resume.
    EXPECT_FLOAT_EQ(c->state, 0.25f);
    c->Resume();
    Step(3, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(TweenRunnerTest, ListWidePauseResumeAndRemoveReachOnlyTheirList)
{
    auto u1 = Call("u1", 0.5f);
    auto u2 = Call("u2", 0.5f);
    auto f1 = Call("f1", 0.04f, false, TweenType::Fixed);
    Tween::Pause(TweenType::Update);
    EXPECT_TRUE(u1->isPaused && u2->isPaused);
    EXPECT_FALSE(f1->isPaused);
    // Two fixed steps of 0.02 s finish the fixed case, while the paused Update cases stay where
    // they are.
    Step(2, 0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"f1"}));

    Tween::Resume(TweenType::Update);
    EXPECT_FALSE(u1->isPaused || u2->isPaused);
    Tween::Remove(TweenType::Update);
    // These steps add up to 0.6 s, longer than the 0.5 s delays, so a case that survived the
    // removal would have fired by now.
    Step(30, 0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"f1"}));
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(TweenRunnerTest, AllListOperationsCoverTheThreeLists)
{
    auto u = Call("u", 0.04f, false, TweenType::Update);
    auto f = Call("f", 0.04f, false, TweenType::Fixed);
    auto l = Call("l", 0.04f, false, TweenType::Late);
    Tween::PauseAll();
    EXPECT_TRUE(u->isPaused && f->isPaused && l->isPaused);
    Tween::ResumeAll();
    EXPECT_FALSE(u->isPaused || f->isPaused || l->isPaused);
    Tween::RemoveAll();
    EXPECT_TRUE(u->isKilling && f->isKilling && l->isKilling);
    Step(5, 0.02f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenRunnerTest, ListWidePauseReachesCasesThatCompactionMovesDown)
{
    std::vector<std::shared_ptr<TweenCase>> cases;
    for (int i = 0; i < 4; ++i) cases.push_back(Call("c" + std::to_string(i), 100.0f));
    cases[0]->Kill();
    Step(1, kQuarter);  // removed; slot 0 is a hole until the next compaction
    // One hole is left at slot 0, so three cases occupy slots 1 to 3. A pause that visited only as
    // many slots as there are cases would stop at slot 2 and miss the last one.
    ASSERT_TRUE(UpdateList().requiresActiveReorganization);
    Tween::Pause(TweenType::Update);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(cases[i]->isPaused) << i;
}

// --- Time scale ------------------------------------------------------------------------------

TEST_F(TweenRunnerTest, TimeScaleZeroFreezesScaledCasesAndLetsUnscaledOnesRun)
{
    float scaled = 0.0f, unscaled = 0.0f;
    auto s = Tween::DoFloat(0, 1, 1.0f, [&](float v) { scaled = v; });
    auto u = Tween::DoFloat(0, 1, 1.0f, [&](float v) { unscaled = v; }, /*unscaledTime=*/true);
    Call("delayed", 0.0f);
    // A next-frame call follows scaled time by default, so it is held back by a time scale of zero
    // although it counts ticks and not seconds.
    Tween::NextFrame([&] { events.push_back("next frame"); });
    Time::SetTimeScale(0.0f);
    Step(2, kQuarter);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(s->state, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_TRUE(events.empty());

    Time::SetTimeScale(1.0f);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    // Both calls were held back, and both fire in the first tick with a positive step, in the
    // order in which they were started.
    EXPECT_EQ(events, (std::vector<std::string>{"delayed", "next frame"}));
}

TEST_F(TweenRunnerTest, TimeScaleZeroDelaysACompletedScaledCaseOnly)
{
    auto x = Call("X", 10.0f);
    auto y = Call("Y", 10.0f, /*unscaled=*/true);
    Time::SetTimeScale(0.0f);
    // Complete does not bypass the time scale. The scaled case waits for a tick in which scaled
    // time moves, while the unscaled one finishes at once in the next tick.
    x->Complete();
    y->Complete();
    Step(3, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"Y"}));
    Time::SetTimeScale(1.0f);
    Step(1, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"Y", "X"}));
}

TEST_F(TweenRunnerTest, CaseOnADestroyedTargetIsKilledEvenWhenFrozenOrPaused)
{
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        events.clear();
        GameObject* target = GameObject::Create("Target");
        auto c = StartTarget(target, &events, 1.0f);
        c->OnComplete([&] { events.push_back("callback"); });
        if (paused) c->Pause();
        Step(1, kQuarter);
        Time::SetTimeScale(0.0f);
        engine::Object::Destroy(target);
        // The target has to be checked before the tests for pause and frozen time, or a dead
        // target would keep its case in the list until time moved again. The case is killed and
        // leaves its slot within this one tick.
        Step(1, kQuarter);
        EXPECT_TRUE(c->isKilling);
        EXPECT_EQ(c->activeId, -1);
        Time::SetTimeScale(1.0f);
        Step(8, kQuarter);
        // Only the running variant was invoked before its target went away. Neither variant may
        // record "final" or "callback", since a kill is not a completion.
        const std::vector<std::string> expected =
            paused ? std::vector<std::string>{} : std::vector<std::string>{"invoke 0.250000"};
        EXPECT_EQ(events, expected);
    }
}

// --- Next-frame calls --------------------------------------------------------------------------

TEST_F(TweenRunnerTest, NextFrameFiresAfterItsOffsetInTicksOfItsList)
{
    struct Row {
        int offset;
        int ticksUntilFired;
    };
    // Offsets 0 and 1 behave alike when the call is made between ticks: both fire in the next one.
    // For these two rows the first Step below runs zero frames.
    for (Row row : {Row{0, 1}, Row{1, 1}, Row{2, 2}, Row{5, 5}}) {
        SCOPED_TRACE(row.offset);
        events.clear();
        Tween::NextFrame([&] { events.push_back("fired"); }, row.offset);
        Step(row.ticksUntilFired - 1);
        EXPECT_TRUE(events.empty());
        Step(1);
        EXPECT_EQ(events.size(), 1u);
        Step(3);
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST_F(TweenRunnerTest, NextFrameWithOffsetZeroFromAWalkFiresInThatTick)
{
    Tween::DelayedCall(0.0f, [&] {
        events.push_back("outer");
        // Offset 0 makes the call due at once. The case is appended behind the one being
        // completed, so the current walk still reaches it; outside a walk it would have to wait
        // for the next tick.
        Tween::NextFrame([&] { events.push_back("inner"); }, 0);
    });
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TweenRunnerTest, PausedNextFrameWaits)
{
    auto c = Tween::NextFrame([&] { events.push_back("fired"); }, 1);
    c->Pause();
    Step(3);
    EXPECT_TRUE(events.empty());
    c->Resume();
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"fired"}));
}

TEST_F(TweenRunnerTest, FixedNextFrameCountsFixedStepsNotFrames)
{
    int firedAtFixedTick = -1;
    const int start = Tween::FixedFramesCount();
    // The count is read inside the callback and is already 1 in the first fixed tick, which shows
    // that the counter rises before the list is walked.
    Tween::NextFrame([&] { firedAtFixedTick = Tween::FixedFramesCount() - start; }, 1, false, TweenType::Fixed);
    Step(1, 0.01f);  // no fixed step in this frame
    EXPECT_EQ(firedAtFixedTick, -1);
    // The 0.01 s left over from the previous frame is carried along: 0.06 s in total holds three
    // fixed steps of 0.02 s. The call must fire in the first of them, not at the end of the frame.
    Step(1, 0.05f);  // three fixed steps
    EXPECT_EQ(Tween::FixedFramesCount() - start, 3);
    EXPECT_EQ(firedAtFixedTick, 1);
}

TEST_F(TweenRunnerTest, NextFrameOutsideTheThreeListsStartsNothing)
{
    // The value 3 names none of the three lists. It has to be refused before it is used to pick
    // one.
    EXPECT_EQ(Tween::NextFrame([&] { events.push_back("x"); }, 1, false, static_cast<TweenType>(3)), nullptr);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "[Tween]"), 1);
    Step(3);
    EXPECT_TRUE(events.empty());
}

// --- Delayed calls and their owners ---------------------------------------------------------------

TEST_F(TweenRunnerTest, DelayedCallWhoseOwnerIsGoneCompletesWithoutCallingBack)
{
    GameObject* owner = GameObject::Create("Owner");
    // The braces build a delegate with an owner. The owner guards only the callback and not the
    // case, so the case runs to its end and leaves the list in the usual way.
    auto c = Tween::DelayedCall(0.5f, {owner, [&] { events.push_back("owner's call"); }});
    Step(1, kQuarter);
    engine::Object::Destroy(owner);
    Step(1, kQuarter);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(c->isCompleted);
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

// --- Compaction -------------------------------------------------------------------------------------

TEST_F(TweenRunnerTest, CompactionClosesHolesAndKeepsStartOrder)
{
    std::vector<std::shared_ptr<TweenCase>> cases;
    for (int i = 0; i < 8; ++i) cases.push_back(Call("c" + std::to_string(i), 100.0f));
    cases[2]->Kill();
    cases[5]->Kill();
    Step(1, kQuarter);  // removed at the end of this tick
    EXPECT_EQ(UpdateList().tweensCount, 6);
    EXPECT_TRUE(UpdateList().requiresActiveReorganization);
    // The mark names the lowest hole, so compaction can begin at slot 2 and leave slots 0 and 1
    // alone.
    EXPECT_EQ(UpdateList().reorganizeFromID, 2);
    EXPECT_EQ(Tween::UpdateTweens()[2], nullptr);

    Step(1, kQuarter);  // the next tick compacts first
    EXPECT_FALSE(UpdateList().requiresActiveReorganization);
    EXPECT_EQ(UpdateList().reorganizeFromID, -1);
    EXPECT_EQ(UpdateList().maxActiveLookupID, 5);
    // The survivors move down in order: 3 and 4 go to slots 2 and 3, then 6 and 7 to slots 4 and
    // 5. Each case must also learn its new slot in activeId, because a later kill frees the slot
    // found there.
    const std::vector<int> kept = {0, 1, 3, 4, 6, 7};
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(Tween::UpdateTweens()[slot], cases[kept[slot]]) << slot;
        EXPECT_EQ(cases[kept[slot]]->activeId, slot);
    }
    EXPECT_EQ(Tween::UpdateTweens()[6], nullptr);
    EXPECT_EQ(Tween::UpdateTweens()[7], nullptr);
}

TEST_F(TweenRunnerTest, StartCompactsBeforeAppending)
{
    auto a = Call("a", 100.0f);
    auto b = Call("b", 100.0f);
    auto c = Call("c", 100.0f);
    a->Kill();
    Step(1, kQuarter);
    // Starting a case closes the hole at slot 0 first, so the new case goes to slot 2 and not to
    // slot 3. No tick is needed in between.
    auto d = Call("d", 100.0f);
    EXPECT_EQ(b->activeId, 0);
    EXPECT_EQ(c->activeId, 1);
    EXPECT_EQ(d->activeId, 2);
    EXPECT_EQ(UpdateList().maxActiveLookupID, 2);
}

TEST_F(TweenRunnerTest, FreeingOnlyTheHighestSlotLowersTheTop)
{
    std::vector<std::shared_ptr<TweenCase>> cases;
    for (int i = 0; i < 3; ++i) cases.push_back(Call("c", 100.0f));
    cases[2]->Kill();
    // The first step frees slot 2 and the second compacts. There is nothing to move down, but the
    // highest used slot must still fall from 2 to 1.
    Step(2, kQuarter);
    EXPECT_EQ(UpdateList().maxActiveLookupID, 1);
    EXPECT_EQ(UpdateList().tweensCount, 2);
    EXPECT_EQ(cases[1]->activeId, 1);
}

TEST_F(TweenRunnerTest, EmptiedListResetsItsMarks)
{
    auto a = Call("a", 0.25f);
    auto b = Call("b", 0.25f);
    // Both cases complete here and leave the list empty, with marks that still describe the old
    // slots. If the next start did not reset them, the new case would not land in slot 0.
    Step(1, kQuarter);
    Call("c", 100.0f);  // compacts the empty list first
    EXPECT_EQ(UpdateList().maxActiveLookupID, 0);
    EXPECT_EQ(UpdateList().reorganizeFromID, -1);
    EXPECT_EQ(UpdateList().tweensCount, 1);
}

// --- Capacity ------------------------------------------------------------------------------------------

TEST_F(TweenRunnerTest, FullListGrowsWithOneWarningAndEveryCaseCompletes)
{
    int completed = 0;
    // One case more than the list can hold forces a single growth from 300 to 600 slots. Cases
    // started before and after the growth must both survive it.
    for (int i = 0; i < tween_test::kUpdateCapacity + 1; ++i) Tween::DelayedCall(0.5f, [&] { ++completed; });
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "[Tween]: The Update list is full (300 cases)"), 1);
    EXPECT_EQ(Tween::UpdateTweens().size(), 600u);
    EXPECT_EQ(UpdateList().tweensCount, 301);
    Step(2, kQuarter);
    EXPECT_EQ(completed, 301);
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(TweenRunnerTest, LateListOfCapacityZeroGrowsForItsFirstCase)
{
    ASSERT_EQ(Tween::LateTweens().size(), 0u);
    // Growth by doubling alone would leave a list of size 0 at 0, so the first case also needs a
    // minimum size to grow to.
    Call("late", 0.0f, false, TweenType::Late);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "[Tween]: The Late list is full (0 cases)"), 1);
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"late"}));
}

TEST_F(TweenRunnerTest, ListGrownByACallbackDuringTheWalkKeepsWalking)
{
    // With room for two, the two cases started below fill the list, and the five from the callback
    // force it to grow in the middle of the walk. The walk must not hold on to the old storage.
    runner->Init(2, 2, 2, false);
    int started = 0;
    Tween::DelayedCall(0.0f, [&] {
        for (int i = 0; i < 5; ++i) Tween::DelayedCall(0.0f, [&] { ++started; });
    });
    Call("last", 0.0f);
    Step(1);
    EXPECT_EQ(started, 5);  // appended during the walk, advanced in the same tick
    // "last" was already waiting behind the callback's case, so it has to survive the move to
    // larger storage.
    EXPECT_EQ(events, (std::vector<std::string>{"last"}));
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

// --- The runner itself ----------------------------------------------------------------------------------

TEST_F(TweenRunnerTest, OnlyTheFirstRunnerTicks)
{
    Tween* second = GameObject::Create("Second")->AddComponent<Tween>();
    EXPECT_EQ(Tween::instance.Get(), runner);
    EXPECT_NE(second, runner);
    // The lists are shared by all runners, so a second ticking runner would advance this case by
    // 0.5 in one step instead of 0.25.
    auto c = Call("x", 1.0f);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(c->state, 0.25f);  // not advanced twice
}

TEST_F(TweenRunnerTest, RunnerObjectIsKeptAcrossSceneLoads)
{
    const auto& kept = engine::World::Get().KeptRoots();
    EXPECT_NE(std::find(kept.begin(), kept.end(), runner->gameObject()), kept.end());
}

TEST_F(TweenRunnerTest, SecondInitDropsOldCasesWithoutTouchingTheNewLists)
{
    auto old = Call("old", 0.5f);
    runner->Init(300, 30, 0, false);
    // This case takes slot 0 of the new list, the same number that the old case had in the list
    // before Init. The old case must have lost its claim to the slot by then.
    auto fresh = Call("fresh", 0.5f);
    old->Kill();  // must not free the slot the fresh case now uses
    Step(2, kQuarter);
    EXPECT_EQ(events, (std::vector<std::string>{"fresh"}));
}

engine::Routine CountFrames(int* frames)
{
    for (;;) {
        // The count rises before the wait, so the pass up to the first wait is counted too. The
        // pointer must stay valid for as long as the routine can still be resumed.
        ++*frames;
        co_await engine::WaitForNextFrame();
    }
}

TEST_F(TweenRunnerTest, RoutinesRunOnTheRunnerUntilStopped)
{
    int frames = 0;
    engine::RoutineHandle handle = Tween::RunRoutine(CountFrames(&frames));
    ASSERT_FALSE(handle.IsEmpty());
    Step(2);
    // One count comes from the pass before the first wait and one from each of the two frames.
    EXPECT_EQ(frames, 3);
    Tween::StopRoutine(handle);
    Step(2);
    EXPECT_EQ(frames, 3);
}

TEST_F(TweenRunnerTest, RoutineWithoutARunnerIsRefusedWithAnError)
{
    engine::Object::Destroy(runner->gameObject());
    // One frame passes so that the destruction is finished before a routine is offered.
    Step(1);
    int frames = 0;
    EXPECT_TRUE(Tween::RunRoutine(CountFrames(&frames)).IsEmpty());
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "[Tween]: There is no Tween runner"), 1);
    // Creating the routine runs none of its body, and the refused call does not begin it either,
    // so the counter stays at 0.
    EXPECT_EQ(frames, 0);
}

}  // namespace
