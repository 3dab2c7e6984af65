// Tests of the easing curves: reference values inside each curve, the ends of
// every kind, the shared function objects and the unknown-kind fallback.
#include "game/core/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Type = Ease::Type;

// The kinds are numbered 0 to 30. The loops below rely on this count, and the unknown-kind test
// takes 31 as the first number past the end, so a new kind changes both.
constexpr int kKindCount = 31;

// Reference values worked out in double precision; the single-precision
// curves must stay within this of them.
constexpr float kTolerance = 1e-6f;

// Also takes numbers that name no kind, which the unknown-kind test needs.
Type Kind(int value) { return static_cast<Type>(value); }

// The expected value is a double, so it is not rounded to single precision before the comparison.
struct Case {
    Type kind;
    float p;
    double expected;
};

// Values inside the curves, chosen where a textbook variant or a slip in one
// branch would show: both halves of the in-out kinds, every arc of the bounce.
constexpr std::array<Case, 35> kReferenceValues = {{
    {Type::Linear, 0.3f, 0.3},
    {Type::QuadOut, 0.25f, 0.4375},
    {Type::QuadOutIn, 0.25f, 0.125},
    {Type::QuadOutIn, 0.75f, 0.875},
    {Type::CubicInOut, 0.75f, 0.9375},
    {Type::QuartOut, 0.5f, 0.9375},
    {Type::QuartInOut, 0.75f, 0.96875},
    {Type::QuintInOut, 0.75f, 0.984375},
    {Type::SineIn, 0.5f, 0.2928932},
    {Type::SineInOut, 0.25f, 0.1464466},
    {Type::CircIn, 0.5f, 0.1339746},
    {Type::CircInOut, 0.75f, 0.9330127},
    {Type::ExpoIn, 0.5f, 0.03125},
    {Type::ExpoInOut, 0.25f, 0.015625},
    {Type::ExpoInOut, 0.75f, 0.984375},
    {Type::ElasticIn, 0.5f, -0.0220971},
    {Type::ElasticOut, 0.5f, 1.0220971},
    {Type::BackIn, 0.5f, -0.375},
    {Type::BackOut, 0.5f, 1.375},
    {Type::BackInOut, 0.25f, -0.1875},
    {Type::BackInOut, 0.75f, 1.1875},
    {Type::BounceOut, 0.2f, 0.3025},
    {Type::BounceOut, 0.5f, 0.71875},
    {Type::BounceOut, 0.8f, 0.9122431},
    {Type::BounceOut, 0.95f, 0.973},
    {Type::BounceIn, 0.5f, 0.28125},
    {Type::BounceInOut, 0.25f, 0.140625},
    {Type::BounceInOut, 0.75f, 0.859375},
    // The first halves of the in-out kinds not covered above.
    {Type::CubicInOut, 0.25f, 0.0625},
    {Type::QuartInOut, 0.25f, 0.03125},
    {Type::QuintInOut, 0.25f, 0.015625},
    {Type::CircInOut, 0.25f, 0.0669873},
    {Type::SineInOut, 0.75f, 0.8535534},
    // sin(13pi/2 * 0.5) * 2^-5 / 2, and its mirror.
    {Type::ElastinInOut, 0.25f, -0.0110485},
    {Type::ElastinInOut, 0.75f, 1.0110485},
}};

// A curve can be reached by Interpolate or through its function object, and both are held to the
// same table. An entry can be checked by hand: QuadOut at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
TEST(EaseTest, CurvesMatchReferenceValuesOnBothPaths)
{
    for (const Case& c : kReferenceValues) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " at p = " << c.p);
        EXPECT_NEAR(Ease::Interpolate(c.p, c.kind), c.expected, kTolerance);
        EXPECT_NEAR(Ease::GetFunction(c.kind)(c.p), c.expected, kTolerance);
    }
}

TEST(EaseTest, EveryKindStartsAtZeroAndEndsAtOne)
{
    for (int value = 0; value < kKindCount; ++value) {
        SCOPED_TRACE(testing::Message() << "kind " << value);
        // Held by reference, since the function object is shared and belongs to Ease.
        const Ease::EaseFunction& function = Ease::GetFunction(Kind(value));
        // Compared with a tolerance because sines and roots in single precision may miss the ends
        // by a rounding error.
        EXPECT_NEAR(function(0.0f), 0.0f, kTolerance);
        EXPECT_NEAR(function(1.0f), 1.0f, kTolerance);
        EXPECT_NEAR(Ease::Interpolate(0.0f, Kind(value)), 0.0f, kTolerance);
        EXPECT_NEAR(Ease::Interpolate(1.0f, Kind(value)), 1.0f, kTolerance);
    }
}

// A bare power of two never reaches zero: 2^(10 * (p - 1)) at p = 0 is 2^-10, about 0.001. The
// ends therefore have to be exact, and a tolerance would be the wrong check here.
TEST(EaseTest, ExponentialKindsHitTheirEndsExactly)
{
    for (Type kind : {Type::ExpoIn, Type::ExpoOut, Type::ExpoInOut}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        EXPECT_EQ(Ease::Interpolate(0.0f, kind), 0.0f);
        EXPECT_EQ(Ease::Interpolate(1.0f, kind), 1.0f);
        EXPECT_EQ(Ease::GetFunction(kind)(0.0f), 0.0f);
        EXPECT_EQ(Ease::GetFunction(kind)(1.0f), 1.0f);
    }
}

TEST(EaseTest, InOutKindsPassThroughHalfAtTheMiddleWithoutAJump)
{
    // QuadOutIn belongs here despite its name: its reference values, 0.125 at 0.25 and 0.875 at
    // 0.75, are those of a curve that starts and ends slowly.
    for (Type kind : {Type::QuadOutIn, Type::CubicInOut, Type::QuartInOut, Type::QuintInOut, Type::SineInOut,
                      Type::CircInOut, Type::ExpoInOut, Type::ElastinInOut, Type::BackInOut, Type::BounceInOut}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        EXPECT_NEAR(Ease::Interpolate(0.5f, kind), 0.5f, kTolerance);
        // Just below the middle the first-half formula runs; it must meet the
        // second (loosely: the circular curve is vertical there).
        EXPECT_NEAR(Ease::Interpolate(std::nextafter(0.5f, 0.0f), kind), 0.5f, 1e-3f);
    }
}

TEST(EaseTest, BounceArcsMeetAtTheFloorWhereTheyJoin)
{
    // The points where one arc of the bounce hands over to the next. Taking the nearest float
    // below each join runs the earlier arc's formula and the join itself runs the later one, so a
    // wrong offset in either shows as a gap from 1.
    for (float join : {4.0f / 11.0f, 8.0f / 11.0f, 0.9f}) {
        SCOPED_TRACE(testing::Message() << "join at " << join);
        EXPECT_NEAR(Ease::BounceEaseOut(std::nextafter(join, 0.0f)), 1.0f, 1e-5f);
        EXPECT_NEAR(Ease::BounceEaseOut(join), 1.0f, 1e-5f);
    }
}

TEST(EaseTest, BackCurvesOvershootDeeplyAndAreNotClamped)
{
    // The starting values lie on the far side of each extreme, so the first samples replace them.
    float lowest = 1.0f;
    float lowestAt = 0.0f;
    float highest = 0.0f;
    float highestAt = 0.0f;
    // Steps of 0.001 place an extreme far more finely than the 0.01 allowed for its position.
    for (int i = 0; i <= 1000; ++i) {
        const float p = static_cast<float>(i) / 1000.0f;
        const float in = Ease::Interpolate(p, Type::BackIn);
        const float out = Ease::Interpolate(p, Type::BackOut);
        if (in < lowest) { lowest = in; lowestAt = p; }
        if (out > highest) { highest = out; highestAt = p; }
    }
    // The textbook 1.70158 form would only dip to about -0.1 near p = 0.42.
    EXPECT_NEAR(lowest, -0.379f, 0.001f);
    // The two curves mirror each other, as the numbers show: 1.379 is 1 + 0.379 and 0.47 is 1 -
    // 0.53.
    EXPECT_NEAR(lowestAt, 0.53f, 0.01f);
    EXPECT_NEAR(highest, 1.379f, 0.001f);
    EXPECT_NEAR(highestAt, 0.47f, 0.01f);
}

TEST(EaseTest, ElasticCurvesSwingOutsideTheRange)
{
    float lowestIn = 0.0f;
    float highestOut = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float p = static_cast<float>(i) / 1000.0f;
        // Starting from 0 for the low side and 1 for the high side, the values move only if a
        // curve really leaves the range.
        lowestIn = std::fmin(lowestIn, Ease::Interpolate(p, Type::ElasticIn));
        highestOut = std::fmax(highestOut, Ease::Interpolate(p, Type::ElasticOut));
    }
    // The table has ElasticIn at just -0.022 for p = 0.5. The wide swings come near p = 1 for this
    // curve and near p = 0 for ElasticOut, which is why the whole length is sampled.
    EXPECT_LT(lowestIn, -0.1f);
    EXPECT_GT(highestOut, 1.1f);
}

// Asks for equal floats, not close ones, so a tween gives the same motion whichever path it uses.
TEST(EaseTest, BothPathsGiveIdenticalFloats)
{
    for (int value = 0; value < kKindCount; ++value) {
        const Ease::EaseFunction& function = Ease::GetFunction(Kind(value));
        for (int i = 0; i <= 64; ++i) {
            // Sixty-fourths have an exact binary form, so the ends and the middle are hit
            // precisely.
            const float p = static_cast<float>(i) / 64.0f;
            EXPECT_EQ(function(p), Ease::Interpolate(p, Kind(value))) << "kind " << value << " at p = " << p;
        }
    }
}

TEST(EaseTest, BounceHelpersAreTheBounceKinds)
{
    // For BounceOut these points fall in all four arcs: 0.1 and 0.3 in the first, 0.5 and 0.7 in
    // the second, 0.85 in the third and 0.95 in the last.
    for (float p : {0.1f, 0.3f, 0.5f, 0.7f, 0.85f, 0.95f}) {
        EXPECT_EQ(Ease::BounceEaseIn(p), Ease::Interpolate(p, Type::BounceIn)) << p;
        EXPECT_EQ(Ease::BounceEaseOut(p), Ease::Interpolate(p, Type::BounceOut)) << p;
        EXPECT_EQ(Ease::BounceEaseInOut(p), Ease::Interpolate(p, Type::BounceInOut)) << p;
    }
}

TEST(EaseTest, EachKindHasOneSharedFunctionOfItsOwn)
{
    for (int value = 0; value < kKindCount; ++value) {
        // Compares addresses: asking twice must give the same object, not an equal copy.
        EXPECT_EQ(&Ease::GetFunction(Kind(value)), &Ease::GetFunction(Kind(value))) << "kind " << value;
        // Stops below value, so each pair is compared once, 31 * 30 / 2 = 465 in all.
        for (int other = 0; other < value; ++other) {
            EXPECT_NE(&Ease::GetFunction(Kind(value)), &Ease::GetFunction(Kind(other)))
                << "kinds " << value << " and " << other;
        }
    }
}

TEST(EaseTest, UnknownKindsShareAnIdentitySeparateFromLinear)
{
    const Ease::EaseFunction& unknown = Ease::GetFunction(Kind(31));
    // Both curves return p unchanged, so only the address can tell the fallback from Linear.
    EXPECT_NE(&unknown, &Ease::GetFunction(Type::Linear));
    // Covers the first number past the end, a far larger one and negative ones, which a check of
    // the upper limit alone would let through.
    for (int value : {31, 255, -1, -1000}) {
        SCOPED_TRACE(testing::Message() << "kind " << value);
        EXPECT_EQ(&Ease::GetFunction(Kind(value)), &unknown);
        EXPECT_EQ(Ease::GetFunction(Kind(value))(0.3f), 0.3f);
        EXPECT_EQ(Ease::Interpolate(0.3f, Kind(value)), 0.3f);
    }
    // Out of 0..1 the identity passes progress straight through as well.
    EXPECT_EQ(unknown(1.5f), 1.5f);
    // Progress is not clamped on the Interpolate path either, so a value below zero comes out as
    // it went in.
    EXPECT_EQ(Ease::Interpolate(-0.25f, Type::Linear), -0.25f);
}

// Assets store the kinds as integers: the numbering is data, not a detail.
TEST(EaseTest, StoredNumbersSelectTheNamedKinds)
{
    // The position in this list is the stored number: QuadOutIn is 3 and BounceInOut is 30. A new
    // kind has to go at the end, since one put in the middle would shift the numbers after it and
    // change the curves of existing assets.
    constexpr std::array<Type, kKindCount> inStoredOrder = {
        Type::Linear,    Type::QuadIn,      Type::QuadOut,     Type::QuadOutIn,   Type::CubicIn,
        Type::CubicOut,  Type::CubicInOut,  Type::QuartIn,     Type::QuartOut,    Type::QuartInOut,
        Type::QuintIn,   Type::QuintOut,    Type::QuintInOut,  Type::SineIn,      Type::SineOut,
        Type::SineInOut, Type::CircIn,      Type::CircOut,     Type::CircInOut,   Type::ExpoIn,
        Type::ExpoOut,   Type::ExpoInOut,   Type::ElasticIn,   Type::ElasticOut,  Type::ElastinInOut,
        Type::BackIn,    Type::BackOut,     Type::BackInOut,   Type::BounceIn,    Type::BounceOut,
        Type::BounceInOut,
    };
    for (int value = 0; value < kKindCount; ++value) {
        EXPECT_EQ(static_cast<int>(inStoredOrder[static_cast<std::size_t>(value)]), value);
    }
}

// A tween's custom curve plugs in where a shared function would go.
TEST(EaseTest, CustomFunctionsCanStandInForSharedOnes)
{
    // Overriding the const call operator is all a custom curve needs. Nothing makes it end at one:
    // this one stops at 0.5.
    class Halved final : public Ease::EaseFunction {
    public:
        float operator()(float p) const override { return 0.5f * p; }
    };
    const Halved halved;
    // The call goes through the base reference, as it would for a shared function, and must still
    // reach the override: 0.5 * 0.5 = 0.25.
    const Ease::EaseFunction& function = halved;
    EXPECT_EQ(function(0.5f), 0.25f);
}

} // namespace
