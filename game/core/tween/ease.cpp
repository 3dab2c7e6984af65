// Easing curves and their shared function objects. Every curve is written in
// single precision with the operation order below, so that both paths (and
// every platform) produce the same floats. The shared objects are constant-
// initialised statics: handing one out never allocates, and they are usable
// from any other static initialiser.
#include "game/core/tween/ease.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kThirteenHalfPi = 20.420353f;

float Linear(float p) { return p; }

float QuadIn(float p) { return p * p; }

float QuadOut(float p) { return -(p * (p - 2.0f)); }

float QuadOutIn(float p)
{
    if (p < 0.5f) return 2.0f * p * p;
    return (-2.0f * p * p) + (4.0f * p) - 1.0f;
}

float CubicIn(float p) { return p * p * p; }

float CubicOut(float p)
{
    const float f = p - 1.0f;
    return f * f * f + 1.0f;
}

float CubicInOut(float p)
{
    if (p < 0.5f) return 4.0f * p * p * p;
    const float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}

float QuartIn(float p) { return p * p * p * p; }

float QuartOut(float p)
{
    const float f = p - 1.0f;
    return f * f * f * (1.0f - p) + 1.0f;
}

float QuartInOut(float p)
{
    if (p < 0.5f) return 8.0f * p * p * p * p;
    const float f = p - 1.0f;
    return -8.0f * f * f * f * f + 1.0f;
}

float QuintIn(float p) { return p * p * p * p * p; }

float QuintOut(float p)
{
    const float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}

float QuintInOut(float p)
{
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    const float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}

float SineIn(float p) { return std::sin((p - 1.0f) * kHalfPi) + 1.0f; }

float SineOut(float p) { return std::sin(p * kHalfPi); }

float SineInOut(float p) { return 0.5f * (1.0f - std::cos(p * kPi)); }

float CircIn(float p) { return 1.0f - std::sqrt(1.0f - (p * p)); }

float CircOut(float p) { return std::sqrt((2.0f - p) * p); }

float CircInOut(float p)
{
    if (p < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * (p * p)));
    return 0.5f * (std::sqrt(-((2.0f * p) - 3.0f) * ((2.0f * p) - 1.0f)) + 1.0f);
}

// The exponential curves never reach their ends by themselves (2^-10 is not
// 0), so the ends are returned as given.
float ExpoIn(float p)
{
    if (p == 0.0f) return p;
    return std::exp2(10.0f * (p - 1.0f));
}

float ExpoOut(float p)
{
    if (p == 1.0f) return p;
    return 1.0f - std::exp2(-10.0f * p);
}

float ExpoInOut(float p)
{
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * std::exp2((20.0f * p) - 10.0f);
    return -0.5f * std::exp2((-20.0f * p) + 10.0f) + 1.0f;
}

float ElasticIn(float p)
{
    return std::sin(kThirteenHalfPi * p) * std::exp2(10.0f * (p - 1.0f));
}

float ElasticOut(float p)
{
    return std::sin(-kThirteenHalfPi * (p + 1.0f)) * std::exp2(-10.0f * p) + 1.0f;
}

float ElastinInOut(float p)
{
    const float twoP = 2.0f * p;
    if (p < 0.5f) return 0.5f * std::sin(kThirteenHalfPi * twoP) * std::exp2(10.0f * (twoP - 1.0f));
    return 0.5f * (std::sin(-kThirteenHalfPi * twoP) * std::exp2(-10.0f * (twoP - 1.0f)) + 2.0f);
}

// The back curves overshoot through a sine term, not the textbook 1.70158
// constant; keep it so: the dip is much deeper (about -0.379 against -0.1).
float BackCurve(float f) { return f * f * f - f * std::sin(f * kPi); }

float BackIn(float p) { return BackCurve(p); }

float BackOut(float p) { return 1.0f - BackCurve(1.0f - p); }

float BackInOut(float p)
{
    if (p < 0.5f) return 0.5f * BackCurve(2.0f * p);
    return 0.5f * (1.0f - BackCurve(1.0f - ((2.0f * p) - 1.0f))) + 0.5f;
}

float BounceIn(float p) { return Ease::BounceEaseIn(p); }

float BounceOut(float p) { return Ease::BounceEaseOut(p); }

float BounceInOut(float p) { return Ease::BounceEaseInOut(p); }

using Curve = float (*)(float);

// Indexed by Ease::Type; the order is the stored numbering.
constexpr std::array<Curve, 31> kCurves = {
    Linear,    QuadIn,     QuadOut,      QuadOutIn, CubicIn,   CubicOut,    CubicInOut, QuartIn,
    QuartOut,  QuartInOut, QuintIn,      QuintOut,  QuintInOut, SineIn,     SineOut,    SineInOut,
    CircIn,    CircOut,    CircInOut,    ExpoIn,    ExpoOut,   ExpoInOut,   ElasticIn,  ElasticOut,
    ElastinInOut, BackIn,  BackOut,      BackInOut, BounceIn,  BounceOut,   BounceInOut,
};
static_assert(kCurves.size() == static_cast<std::size_t>(Ease::Type::BounceInOut) + 1,
              "one curve per easing kind");

// The curve is a template argument so that calling a shared object costs one
// virtual call, with the curve itself inlined behind it.
template <Curve C>
class SharedEaseFunction final : public Ease::EaseFunction {
public:
    constexpr SharedEaseFunction() = default;
    float operator()(float p) const override { return C(p); }
};

template <Curve C>
constinit const SharedEaseFunction<C> kShared{};

// Unknown kinds get their own identity object, so that nothing can mistake
// an unknown kind for Linear by comparing functions.
constinit const SharedEaseFunction<Linear> kUnknownKind{};

template <std::size_t... I>
constexpr std::array<const Ease::EaseFunction*, sizeof...(I)> MakeSharedTable(std::index_sequence<I...>)
{
    return {&kShared<kCurves[I]>...};
}

constexpr auto kSharedFunctions = MakeSharedTable(std::make_index_sequence<kCurves.size()>{});

constexpr bool IsKnownKind(int index) { return index >= 0 && index < static_cast<int>(kCurves.size()); }

} // namespace

const Ease::EaseFunction& Ease::GetFunction(Type ease)
{
    const int index = static_cast<int>(ease);
    if (!IsKnownKind(index)) return kUnknownKind;
    return *kSharedFunctions[static_cast<std::size_t>(index)];
}

float Ease::Interpolate(float p, Type ease)
{
    const int index = static_cast<int>(ease);
    if (index == static_cast<int>(Type::Linear) || !IsKnownKind(index)) return p;
    return kCurves[static_cast<std::size_t>(index)](p);
}

float Ease::BounceEaseIn(float p) { return 1.0f - BounceEaseOut(1.0f - p); }

// Four parabolic arcs that each touch 1 where the next begins: the fall and
// three ever smaller bounces.
float Ease::BounceEaseOut(float p)
{
    if (p < 0.36363637f) return p * 121.0f * p * 0.0625f;
    if (p < 0.72727275f) return (9.075f * p * p) - (9.9f * p) + 3.4f;
    if (p < 0.9f) return (12.066482f * p * p) - (19.635458f * p) + 8.898061f;
    return (10.8f * p * p) - (20.52f * p) + 10.72f;
}

float Ease::BounceEaseInOut(float p)
{
    if (p < 0.5f) return 0.5f * (1.0f - BounceEaseOut(1.0f - 2.0f * p));
    return 0.5f * BounceEaseOut(2.0f * p - 1.0f) + 0.5f;
}
