/*
 * Checks the colour type's named constants, its conversion from 8-bit channels, and its blending
 * and alpha replacement. Exact equality is used where the expected channels are 0, 0.5, 1 or 0.25,
 * which binary floats hold exactly; computed fractions get the few-ulp tolerance of
 * EXPECT_FLOAT_EQ.
 */
#include "base/color.h"

#include <gtest/gtest.h>

namespace kite::base {
namespace {

TEST(ColorTest, NamedColours) {
    struct Case {
        Color actual;
        Color expected;
    };
    // The last row pins the default colour: opaque black, not the transparent black of Clear.
    const Case cases[] = {
        {Color::White(), {1.0f, 1.0f, 1.0f, 1.0f}}, {Color::Black(), {0.0f, 0.0f, 0.0f, 1.0f}},
        {Color::Clear(), {0.0f, 0.0f, 0.0f, 0.0f}}, {Color::Red(), {1.0f, 0.0f, 0.0f, 1.0f}},
        {Color::Green(), {0.0f, 1.0f, 0.0f, 1.0f}}, {Color::Blue(), {0.0f, 0.0f, 1.0f, 1.0f}},
        {Color::Gray(), {0.5f, 0.5f, 0.5f, 1.0f}},  {Color{}, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.actual.r << "," << c.actual.g << "," << c.actual.b << "," << c.actual.a;
    }
}

TEST(ColorTest, FromRgb8DividesBy255AndClamps) {
    // Being a static_assert, this also requires the conversion and the comparison to stay
    // constexpr.
    static_assert(Color::FromRgb8(255, 0, 255) == Color{1.0f, 0.0f, 1.0f, 1.0f});
    const Color orange = Color::FromRgb8(255, 128, 0, 51);
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    // Alpha is scaled like the other channels: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(orange.a, 0.2f);
    EXPECT_EQ(Color::FromRgb8(-20, 300, 255, 1000), (Color{0.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(ColorTest, LerpBlendsEveryChannelWithTClamped) {
    struct Case {
        float t = 0.0f;
        Color expected;
    };
    const Color from{0.0f, 1.0f, 0.2f, 0.0f};
    const Color to{1.0f, 0.0f, 0.6f, 1.0f};
    // At t = 0.5 blue goes from 0.2 to 0.6 and lands on 0.4; -3 and 4 must stop at the ends, not
    // extrapolate.
    const Case cases[] = {
        {0.0f, from}, {1.0f, to}, {-3.0f, from}, {4.0f, to}, {0.5f, {0.5f, 0.5f, 0.4f, 0.5f}},
    };
    for (const Case& c : cases) {
        const Color blended = Color::Lerp(from, to, c.t);
        EXPECT_FLOAT_EQ(blended.r, c.expected.r) << "t " << c.t;
        EXPECT_FLOAT_EQ(blended.g, c.expected.g) << "t " << c.t;
        EXPECT_FLOAT_EQ(blended.b, c.expected.b) << "t " << c.t;
        EXPECT_FLOAT_EQ(blended.a, c.expected.a) << "t " << c.t;
    }
    EXPECT_EQ(Color::Red().WithAlpha(0.25f), (Color{1.0f, 0.0f, 0.0f, 0.25f}));
}

}  // namespace
}  // namespace kite::base
