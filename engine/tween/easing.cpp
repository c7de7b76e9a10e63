/*
 * Computes eased progress for a curve and a linear t, and converts curves to and from their names.
 * Evaluate settles both ends first, so the curve formulas see only t strictly between 0 and 1.
 * Power and bounce curves go through shared helpers, while the others are written out in the
 * switch. The name lookups index one table by the enum's numeric value.
 */
#include "engine/tween/easing.h"

#include <cmath>

#include "engine/core/math.h"

namespace nudge {

namespace {

constexpr float kHalfPi = kPi * 0.5f;

// Four parabolas of equal steepness, split at 1/2.75, 2/2.75 and 2.5/2.75. The later ones are
// shifted and raised so that neighbours meet at 1: at t = 2/2.75 the second gives 7.5625 *
// (0.5/2.75)^2 + 0.75 = 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Multiplies n - 1 times, so n = 1 gives t itself.
float InPow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
// InPow turned around both axes: OutPow(0.25, 2) = 1 - 0.75^2 = 0.4375.
float OutPow(float t, int n) { return 1.0f - InPow(1.0f - t, n); }
// Two half-size curves joined at 0.5, the second one mirrored: for n = 2, t = 0.25 gives 0.5^2 *
// 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPow(float t, int n) {
    if (t < 0.5f) return InPow(2.0f * t, n) * 0.5f;
    return 1.0f - InPow(2.0f - 2.0f * t, n) * 0.5f;
}

// Entry i names Ease(i), so the order must follow the enum. A missing name would leave a null
// entry at the end, which the comparison in FromName can't take.
const char* const kNames[Easing::kCount] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

} // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    // Some formulas only come near 1: OutExpo at t = 1 would give 1 - 2^-10, about 0.999, and
    // leave a tween short of its end value.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
        // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about 0.338 -
        // 0.425 = -0.088.
        case Ease::InBack: return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            float s = overshoot * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((s + 1.0f) * u - s) * 0.5f;
            }
            float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
        }
        case Ease::InElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c5 = 2.0f * kPi / 4.5f;
            if (t < 0.5f) return -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f;
            return std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5) * 0.5f + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which behaves as Linear, just as Name reports it.
    return t;
}

const char* Easing::Name(Ease ease) {
    int i = int(ease);
    return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

bool Easing::FromName(const std::string& name, Ease& out) {
    for (int i = 0; i < kCount; ++i) {
        if (name == kNames[i]) {
            out = Ease(i);
            return true;
        }
    }
    return false;
}

} // namespace nudge
