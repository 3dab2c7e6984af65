// Easing curves: map an animation's linear progress p (0 to 1) to the eased
// fraction that tweens, staged screen animations and hand-driven routines
// apply. Plain single-precision maths, no engine dependency.
//
// Two paths give the same numbers: GetFunction hands out one shared function
// object per kind (kept by tween cases and routines, one virtual call per
// tick), and Interpolate computes a value directly without any object.
// Results are not clamped: the back and elastic curves leave 0..1 on purpose.
#pragma once

class Ease {
public:
    // Easing kinds. The numbers are stored as integers in animation assets,
    // so they must never change. QuadOutIn is the quadratic in-out curve and
    // ElastinInOut the elastic in-out curve; both names are kept as the data
    // knows them.
    enum class Type : int {
        Linear = 0,
        QuadIn = 1,
        QuadOut = 2,
        QuadOutIn = 3,
        CubicIn = 4,
        CubicOut = 5,
        CubicInOut = 6,
        QuartIn = 7,
        QuartOut = 8,
        QuartInOut = 9,
        QuintIn = 10,
        QuintOut = 11,
        QuintInOut = 12,
        SineIn = 13,
        SineOut = 14,
        SineInOut = 15,
        CircIn = 16,
        CircOut = 17,
        CircInOut = 18,
        ExpoIn = 19,
        ExpoOut = 20,
        ExpoInOut = 21,
        ElasticIn = 22,
        ElasticOut = 23,
        ElastinInOut = 24,
        BackIn = 25,
        BackOut = 26,
        BackInOut = 27,
        BounceIn = 28,
        BounceOut = 29,
        BounceInOut = 30,
    };

    // A function from progress to eased fraction. The shared objects of
    // GetFunction live for the whole process; other easings (a tween's custom
    // curve, say) derive from this and are owned by whoever made them.
    // NOTE: never deleted through this base, hence the protected destructor.
    class EaseFunction {
    public:
        // The eased fraction at progress p.
        virtual float operator()(float p) const = 0;

    protected:
        constexpr EaseFunction() = default;
        constexpr EaseFunction(const EaseFunction&) = default;
        constexpr EaseFunction& operator=(const EaseFunction&) = default;
        ~EaseFunction() = default;
    };

    Ease() = delete;

    // The shared function of a kind: the same object on every call. A value
    // outside the enumeration (negative ones too) gets the identity, which is
    // a separate shared object from Linear's.
    static const EaseFunction& GetFunction(Type ease);

    // Same result as GetFunction(ease)(p) without going through an object;
    // Linear and values outside the enumeration return p.
    static float Interpolate(float p, Type ease);

    // The bounce curves, shared by both paths.
    static float BounceEaseIn(float p);
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);
};
