/*
 * Pins the text FormatNumber gives for a double: at most seven significant digits, no trailing
 * zeros, and an exponent outside a middle range. One table covers rounding, range limits and
 * non-finite values; the other feeds it results of float arithmetic.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace kite::base {
namespace {

struct FormatCase {
    double value = 0.0;
    const char* expected = "";
};

// Plain notation holds from 0.0001 up to 9999999; 1e-05 and 1e7 already take an exponent, written
// with a sign and at least two digits. The choice follows rounding: 9999999.5 becomes 10000000 at
// seven digits, so it prints as 1E+07. Negative zero loses its sign.
TEST(FormatTest, GeneralFormatWithSevenSignificantDigits) {
    const FormatCase cases[] = {
        {4.0, "4"},
        {137.16270, "137.1627"},
        {0.5, "0.5"},
        {82.5, "82.5"},
        {-3.0, "-3"},
        {1234567.8, "1234568"},
        {0.0, "0"},
        {-0.0, "0"},
        {100.0, "100"},
        {1e6, "1000000"},
        {9999999.0, "9999999"},
        {123456.789, "123456.8"},
        {1.0 / 3.0, "0.3333333"},
        {-2.0 / 3.0, "-0.6666667"},
        {0.0001, "0.0001"},
        {0.00012345678, "0.0001234568"},
        // Floats widened to double keep their binary error past the seventh digit; it must not show.
        {static_cast<double>(0.1f), "0.1"},
        {static_cast<double>(0.3f), "0.3"},
        {static_cast<double>(137.1627f), "137.1627"},
        // Small and large numbers take an exponent.
        {1e-05, "1E-05"},
        {-2.5e-7, "-2.5E-07"},
        {1e7, "1E+07"},
        {9999999.5, "1E+07"},
        {12345678.0, "1.234568E+07"},
        {1e21, "1E+21"},
        {-1.5e300, "-1.5E+300"},
        {5e-324, "4.940656E-324"},
        {std::numeric_limits<double>::max(), "1.797693E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value), c.expected) << "for " << c.value;
    }
}

// The settings sliders compute their labels in single precision; every result must print as its short decimal.
TEST(FormatTest, SingleSliderFormulasPrintCleanly) {
    struct SliderCase {
        float label = 0.0f;
        const char* expected = "";
    };
    const float v02 = 0.2f;
    const float v05 = 0.5f;
    const float v08 = 0.8f;
    // The sums run in float and widen to double only at the call. 25.9, for one, has no exact
    // binary form, so 0.37f * 70.0f carries an error that rounding to seven digits must remove.
    const SliderCase cases[] = {
        {v02 * 70.0f, "14"},
        {1.0f * 70.0f, "70"},
        {v05, "0.5"},
        {(1.0f - v08) * -15.0f + 90.0f, "87"},
        {(1.0f - v05) * -15.0f + 90.0f, "82.5"},
        {(1.0f - 0.0f) * -15.0f + 90.0f, "75"},
        {0.37f * 70.0f, "25.9"},
    };
    for (const SliderCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.label), c.expected) << "for " << c.label;
    }
}

}  // namespace
}  // namespace kite::base
