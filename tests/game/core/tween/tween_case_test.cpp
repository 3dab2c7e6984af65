// Tests of one tween case on its own: progress steps, easing (shared and
// custom), the float and colour kinds, and the guards against misuse that
// would corrupt a list (second start, kill before start, moving lists).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "game/core/tween/tween.h"
#include "game/core/tween/tween_case_default.h"
#include "tests/game/core/tween/tween_test_support.h"

namespace {

using engine::Color;
using engine::LogLevel;
using tween_test::TweenTest;

// --- Progress steps (no runner needed) ------------------------------------------------

TEST(TweenCaseStep, NextStateStepsByTimeOverDurationAndNeverLeavesZeroToOne)
{
    struct Row {
        float duration, startState, deltaTime, state;
        bool completed;
    };
    // A NaN duration fails ordinary comparisons, so a plain test for zero or less would let it
    // through. Its row expects the same whole step as a duration of zero.
    const float kNaNDuration = std::numeric_limits<float>::quiet_NaN();
    // The step adds deltaTime / duration to the starting state. Row two gives 0.5 + 5 / 2 = 3,
    // which is held at 1 and marks the case completed. Without a usable duration the sign of the
    // time step decides: 0.1 finishes at once, 0 leaves the state alone. In the last row 0.1 over
    // the largest float is far below the tolerance, so the state still reads as 0.
    const Row rows[] = {
        {1.0f, 0.0f, 0.25f, 0.25f, false},
        {2.0f, 0.5f, 5.0f, 1.0f, true},    // overshoot clamps to 1
        {0.0f, 0.0f, 0.0f, 0.0f, false},   // 0 / 0: waits, no NaN
        {0.0f, 0.0f, 0.1f, 1.0f, true},    // no duration: one whole step
        {-0.5f, 0.0f, 0.1f, 1.0f, true},   // a negative duration too
        {-0.5f, 0.0f, 0.0f, 0.0f, false},
        {kNaNDuration, 0.0f, 0.1f, 1.0f, true},
        {std::numeric_limits<float>::max(), 0.0f, 0.1f, 0.0f, false},  // next-frame duration
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "duration " << row.duration << " dt " << row.deltaTime);
        auto c = TweenCase::Create<TweenCaseDefault>();
        // The fields are written directly and the case is not started, so NextState is measured
        // without a list or a tick around it.
        c->delay = row.duration;
        c->state = row.startState;
        c->NextState(row.deltaTime);
        EXPECT_FALSE(std::isnan(c->state));
        EXPECT_NEAR(c->state, row.state, 1e-6f);
        EXPECT_EQ(c->isCompleted, row.completed);
    }
}

TEST(TweenCaseStep, ChainsReturnTheCaseItself)
{
    auto c = TweenCase::Create<TweenCaseDefault>();
    // Each call in the chain must hand back the same shared case, or a later setting would land on
    // another object. Resume follows Pause, which is why isPaused is expected to end false.
    std::shared_ptr<TweenCase> same =
        c->SetTime(2.0f)->SetUnscaledMode(true)->SetEasing(Ease::Type::QuadIn)->Pause()->Resume()->OnComplete([] {});
    EXPECT_EQ(same, c);
    EXPECT_EQ(c->delay, 2.0f);
    EXPECT_TRUE(c->isUnscaled);
    EXPECT_FALSE(c->isPaused);
    // Addresses are compared, so a case must point at the shared easing function and not hold a
    // copy of it. This needs GetFunction to return a reference to the same object for the same
    // type.
    EXPECT_EQ(c->easeFunction, &Ease::GetFunction(Ease::Type::QuadIn));
    EXPECT_FLOAT_EQ(c->Interpolate(0.5f), 0.25f);
}

TEST(TweenCaseStep, NewCaseEasesLinearly)
{
    auto c = TweenCase::Create<TweenCaseDefault>();
    EXPECT_EQ(c->easeFunction, &Ease::GetFunction(Ease::Type::Linear));
    // -1 means that the case holds no slot in a list. The runner tests expect the same value again
    // once a case has left its list.
    EXPECT_EQ(c->activeId, -1);
    EXPECT_FALSE(c->isActive);
    EXPECT_EQ(c->tweenType, TweenType::Update);
}

// A curve v(t) = t^2 / 4 on 0..2, as a designer might draw it.
class QuarterSquareCurve : public EasingCurve {
public:
    // The key count is set apart from the curve's shape, so one class serves both as a usable
    // curve and, with 0 keys, as one that must be refused.
    explicit QuarterSquareCurve(int keys_) : keys(keys_) {}
    float Evaluate(float time) const override { return time * time / 4.0f; }
    int KeyCount() const override { return keys; }
    // The length differs from 1 on purpose. Progress must be multiplied by it before Evaluate: 0.5
    // becomes time 1 and gives 0.25, while passing 0.5 straight through would give 0.0625.
    float LastKeyTime() const override { return 2.0f; }
    int keys;
};

TEST(TweenCaseStep, CustomCurveIsEvaluatedAcrossItsWholeLength)
{
    auto c = TweenCase::Create<TweenCaseDefault>();
    auto curve = std::make_shared<QuarterSquareCurve>(3);
    c->EnableCustomEasing(curve);
    EXPECT_EQ(c->easingCurve, curve);
    EXPECT_FLOAT_EQ(c->Interpolate(0.5f), 0.25f);  // v(1)
    EXPECT_FLOAT_EQ(c->Interpolate(1.0f), 1.0f);   // v(2)
}

TEST(TweenCaseStep, CurveWithoutKeysIsRefusedAndTheEasingKept)
{
    // These tests use no fixture, so the log is captured here by hand. It has to exist before the
    // refused calls that write to it.
    engine::LogCapture log;
    auto c = TweenCase::Create<TweenCaseDefault>();
    // QuadOut is not the default easing, so the check below can tell a kept setting from one that
    // was reset to linear.
    c->SetEasing(Ease::Type::QuadOut);
    c->EnableCustomEasing(std::make_shared<QuarterSquareCurve>(0));
    c->EnableCustomEasing(nullptr);
    EXPECT_EQ(c->easeFunction, &Ease::GetFunction(Ease::Type::QuadOut));
    EXPECT_EQ(c->easingCurve, nullptr);
    // Two warnings are expected, one for the curve with no keys and one for the null pointer. Both
    // go through the same refusal.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "[Tween]: A custom easing curve needs at least one key"), 2);
}

// --- Kinds on the runner -----------------------------------------------------------------

class TweenCaseTest : public TweenTest {};

TEST_F(TweenCaseTest, FloatKindIsNotClampedSoBackEasingOvershoots)
{
    // The callback captures this vector by reference, so it must outlive the steps that run the
    // case.
    std::vector<float> values;
    Tween::DoFloat(10.0f, 20.0f, 1.0f, [&](float v) { values.push_back(v); })->SetEasing(Ease::Type::BackIn);
    Step(1, 0.25f);
    ASSERT_EQ(values.size(), 1u);
    const float eased = Ease::Interpolate(0.25f, Ease::Type::BackIn);
    // This guards the premise of the test: if the easing did not dip below zero here, the next
    // check would also pass for a clamped float. With a negative eased value the result lies below
    // the start value of 10.
    ASSERT_LT(eased, 0.0f);
    EXPECT_FLOAT_EQ(values[0], 10.0f + 10.0f * eased);
}

TEST_F(TweenCaseTest, ColorKindBlendsClampedAndEndsOnTheResult)
{
    const Color from(0.0f, 0.0f, 0.0f, 1.0f), to(1.0f, 0.5f, 0.0f, 0.0f);
    std::vector<Color> backIn, linear;
    Tween::DoColor(from, to, 1.0f, [&](Color c) { backIn.push_back(c); })->SetEasing(Ease::Type::BackIn);
    Tween::DoColor(from, to, 1.0f, [&](Color c) { linear.push_back(c); });
    // Two quarter steps bring the progress to 0.5. Halfway the linear blend is (0.5, 0.25, 0,
    // 0.5), with alpha falling from 1 to 0 like any other channel.
    Step(2, 0.25f);
    ASSERT_EQ(backIn.size(), 2u);
    ASSERT_LT(Ease::Interpolate(0.25f, Ease::Type::BackIn), 0.0f);
    EXPECT_EQ(backIn[0], from);  // below 0 is held at the start colour
    ASSERT_EQ(linear.size(), 2u);
    EXPECT_EQ(linear[1], Color(0.5f, 0.25f, 0.0f, 0.5f));
    Step(2, 0.25f);
    EXPECT_EQ(backIn.back(), to);
    EXPECT_EQ(linear.back(), to);
}

TEST_F(TweenCaseTest, FactoriesStartTheirCaseInTheNamedListWithTheirSettings)
{
    auto delayed = Tween::DelayedCall(1.5f, [] {}, true, TweenType::Fixed);
    auto floating = Tween::DoFloat(0, 1, 2.0f, [](float) {}, false, TweenType::Late);
    auto colour = Tween::DoColor(Color(), Color(), 3.0f, [](Color) {});
    auto next = Tween::NextFrame([] {}, 2, true, TweenType::Fixed);
    EXPECT_EQ(delayed->delay, 1.5f);
    EXPECT_TRUE(delayed->isUnscaled);
    EXPECT_EQ(Tween::FixedTweens()[0], delayed);
    EXPECT_EQ(Tween::LateTweens()[0], floating);
    EXPECT_EQ(Tween::UpdateTweens()[0], colour);
    EXPECT_EQ(Tween::FixedTweens()[1], next);
    // The largest float keeps elapsed time from completing a next-frame case. Its end comes from
    // counting ticks, so the delay must stay out of the way.
    EXPECT_EQ(next->delay, std::numeric_limits<float>::max());
    for (const auto& c : {delayed, floating, colour, next}) EXPECT_TRUE(c->isActive);
}

TEST_F(TweenCaseTest, FactoriesWithoutACallbackRunHarmlessly)
{
    // The zero durations and the offset of 1 make all four cases due in a single step, so that one
    // step reaches the places where a missing callback would be called.
    auto a = Tween::DoFloat(0, 1, 0.0f, nullptr);
    auto b = Tween::DoColor(Color(), Color(), 0.0f, nullptr);
    auto c = Tween::NextFrame(nullptr, 1);
    auto d = Tween::DelayedCall(0.0f, nullptr);
    Step(1);
    for (const auto& x : {a, b, c, d}) EXPECT_TRUE(x->isCompleted);
}

TEST_F(TweenCaseTest, KillBeforeTheStartOnlyMarksTheCase)
{
    // A running neighbour is needed here: if killing the unstarted case queued a removal, the
    // count or slot 0 would change at the next tick.
    auto live = Tween::DelayedCall(10.0f, [] {});
    auto never = TweenCase::Create<TweenCaseDefault>();
    never->Kill();
    EXPECT_FALSE(never->isActive);
    EXPECT_TRUE(never->isKilling);
    Step(1);
    EXPECT_EQ(Tween::GetList(TweenType::Update).tweensCount, 1);
    EXPECT_EQ(Tween::UpdateTweens()[0], live);
    // Started after its kill it would never leave the list: refused.
    never->StartTween();
    EXPECT_EQ(Tween::GetList(TweenType::Update).tweensCount, 1);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "[Tween]: A tween case runs once"), 1);
}

TEST_F(TweenCaseTest, SecondStartIsRefused)
{
    int calls = 0;
    auto c = Tween::DelayedCall(0.25f, [&] { ++calls; });
    c->StartTween();
    EXPECT_EQ(Tween::GetList(TweenType::Update).tweensCount, 1);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "[Tween]: A tween case runs once"), 1);
    // Both steps are needed: the first makes the case due, and the second would show a repeated
    // call if the case had been listed twice.
    Step(2, 0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenCaseTest, SetTypeChoosesTheListBeforeTheStartOnly)
{
    auto before = TweenCase::Create<TweenCaseDefault>();
    before->SetTime(10.0f)->SetType(TweenType::Fixed)->StartTween();
    EXPECT_EQ(Tween::FixedTweens()[0], before);

    auto fixedNeighbour = Tween::DelayedCall(10.0f, [] {}, false, TweenType::Fixed);
    auto running = Tween::DelayedCall(10.0f, [] {});
    // The running case holds slot 0 of the Update list. If its type changed now, the kill below
    // would free slot 0 of the Fixed list, which belongs to another case, and leave its own slot
    // occupied.
    running->SetType(TweenType::Fixed);
    EXPECT_EQ(running->tweenType, TweenType::Update);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "[Tween]: SetType on a started tween case is ignored"), 1);
    running->Kill();
    Step(1, 0.02f);
    EXPECT_EQ(Tween::GetList(TweenType::Update).tweensCount, 0);
    // The fixed list lost nothing.
    EXPECT_EQ(Tween::GetList(TweenType::Fixed).tweensCount, 2);
    EXPECT_EQ(Tween::FixedTweens()[0], before);
    EXPECT_EQ(Tween::FixedTweens()[1], fixedNeighbour);
}

TEST_F(TweenCaseTest, CallbackMayAddToItsOwnCaseWithoutRunningTheAddition)
{
    int calls = 0;
    // Declared before the call so that the callback can reach its own case. Capturing it by
    // reference also keeps the case from owning itself through its callback.
    std::shared_ptr<TweenCase> c;
    c = Tween::DelayedCall(0.0f, [&] {
        ++calls;
        c->OnComplete([&] { calls += 100; });
    });
    // The first tick runs the callback. The two extra ticks show that the added callback, which
    // would raise the count by 100, is not run later either.
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenCaseTest, CaseNotMadeByCreateIsNotStarted)
{
    TweenCaseDefault onStack;
    // The lists hold shared pointers, and an object on the stack has no shared owner to offer. The
    // start must therefore fail with null before a slot is taken.
    EXPECT_EQ(onStack.StartTween(), nullptr);
    EXPECT_EQ(log().CountContaining(LogLevel::Error, "[Tween]: A tween case must be made with TweenCase::Create"), 1);
    EXPECT_EQ(Tween::GetList(TweenType::Update).tweensCount, 0);
}

}  // namespace
