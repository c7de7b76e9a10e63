/*
 * Checks the easing curves against known values, the rules they share at both ends, and the
 * symmetry between the In, Out and InOut forms of a family. The loops turn plain indices into Ease
 * values, so they lean on the enum running without gaps from Linear at 0 up to kCount - 1. Further
 * tests cover the overshoot setting and the lookup of curves by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/easing.h"

using namespace nudge;

namespace {

struct Known {
    Ease ease;
    float t;
    float expected;
};

// An In row and its Out row at 0.5 add up to 1, as 0.25 and 0.75 do for the quads. InBack dips
// below 0 and OutBack rises above 1 on the way, so results must not be clamped to that range.
const Known kKnown[] = {
    {Ease::Linear, 0.5f, 0.5f},          {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},   {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},       {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InOutBounce, 0.25f, 0.1171875f},
};

Ease At(int i) { return Ease(i); }

} // namespace

TEST(Easing, KnownValues) {
    for (const Known& k : kKnown)
        EXPECT_NEAR(Easing::Evaluate(k.ease, k.t), k.expected, 1e-5f) << Easing::Name(k.ease) << " at " << k.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutside) {
    for (int i = 0; i < Easing::kCount; ++i) {
        SCOPED_TRACE(Easing::Name(At(i)));
        EXPECT_FLOAT_EQ(Easing::Evaluate(At(i), 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(At(i), 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(At(i), -0.5f), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(At(i), 2.0f), 1.0f);
        // NaN fails ordinary comparisons, so the clamp has to be written with it in mind to give 0
        // here.
        EXPECT_FLOAT_EQ(Easing::Evaluate(At(i), std::nanf("")), 0.0f);
        // Nearly continuous at both ends (expo jumps by 2^-10 by design; circ is steep like a square root).
        float tolerance = (At(i) == Ease::InCirc || At(i) == Ease::OutCirc || At(i) == Ease::InOutCirc) ? 2e-2f : 2e-3f;
        EXPECT_NEAR(Easing::Evaluate(At(i), 1e-4f), 0.0f, tolerance);
        EXPECT_NEAR(Easing::Evaluate(At(i), 1.0f - 1e-4f), 1.0f, tolerance);
    }
}

TEST(Easing, OutIsTheMirrorOfInAndInOutJoinsTheHalves) {
    // Families are laid out In, Out, InOut after Linear.
    for (int family = 0; family < (Easing::kCount - 1) / 3; ++family) {
        Ease in = At(1 + family * 3), out = At(2 + family * 3), inOut = At(3 + family * 3);
        SCOPED_TRACE(Easing::Name(in));
        bool plainInOut = in != Ease::InBack && in != Ease::InElastic; // these two retune their constants
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // Out is In flipped in both time and value: OutQuad(0.25) = 1 - InQuad(0.75) = 1 -
            // 0.5625 = 0.4375.
            EXPECT_NEAR(Easing::Evaluate(out, t), 1.0f - Easing::Evaluate(in, 1.0f - t), 1e-4f) << t;
            if (plainInOut && t < 0.5f) {
                // The first half is In at double speed and half height: InOutQuad(0.25) =
                // InQuad(0.5) / 2 = 0.125.
                EXPECT_NEAR(Easing::Evaluate(inOut, t), Easing::Evaluate(in, 2.0f * t) * 0.5f, 1e-4f) << t;
            }
            if (plainInOut && t > 0.5f) {
                // The second half is Out at double speed, halved and lifted by 0.5:
                // InOutQuad(0.75) = 0.5 + 0.75 / 2 = 0.875.
                EXPECT_NEAR(Easing::Evaluate(inOut, t), 0.5f + Easing::Evaluate(out, 2.0f * t - 1.0f) * 0.5f, 1e-4f)
                    << t;
            }
        }
    }
}

TEST(Easing, OvershootChangesOnlyTheBackCurves) {
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-5f); // no overshoot: plain out-cubic
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.5f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.5f));
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f, 3.0f), 0.75f);
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < Easing::kCount; ++i) {
        Ease e = Ease::Linear;
        ASSERT_TRUE(Easing::FromName(Easing::Name(At(i)), e)) << i;
        EXPECT_EQ(e, At(i));
    }
    Ease e = Ease::OutBounce;
    EXPECT_FALSE(Easing::FromName("inquad", e));
    EXPECT_FALSE(Easing::FromName("", e));
    // A failed lookup must leave the caller's value as it was.
    EXPECT_EQ(e, Ease::OutBounce);
    EXPECT_STREQ(Easing::Name(Ease::InOutQuad), "InOutQuad");
}
