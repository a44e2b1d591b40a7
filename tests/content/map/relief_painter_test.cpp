#include "content/map/relief_painter.h"

#include <gtest/gtest.h>

#include <string>

#include "content/map/map_style.h"

namespace kite::content {
namespace {

struct DashCase {
    std::string name;
    double lengthMm = 0.0;
    bool closed = false;
    int gaps = 0;
};

class FormLineDashTest : public testing::TestWithParam<DashCase> {};

TEST_P(FormLineDashTest, AWholeNumberOfDashesFitsTheLine) {
    const DashCase& c = GetParam();
    const FormLineDashes dashes = FitFormLineDashes(c.lengthMm, c.closed);
    EXPECT_EQ(dashes.gaps, c.gaps);
    const int count = c.closed ? dashes.gaps : dashes.gaps + 1;
    EXPECT_NEAR(dashes.dashMm * count + dashes.gapMm * dashes.gaps, c.lengthMm, 1e-9);
    // Stretched or shrunk alike, so the line still reads as a form line.
    EXPECT_NEAR(dashes.dashMm / dashes.gapMm, map_style::formLineDash / map_style::formLineGap, 1e-9);
}

// Dash and gap are 3.0 and 0.3 mm: a ring of 4 mm would show one gap (a "C") with the standard pattern.
INSTANTIATE_TEST_SUITE_P(Lines, FormLineDashTest,
                         testing::Values(DashCase{"smallRing", 4.0, true, 2},
                                         DashCase{"ringOfTwoAndAHalf", 8.2, true, 2},
                                         DashCase{"largeRing", 33.0, true, 10}, DashCase{"shortLine", 6.3, false, 1},
                                         DashCase{"longLine", 20.0, false, 5}),
                         [](const testing::TestParamInfo<DashCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kite::content
