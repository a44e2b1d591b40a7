/*
 * Paints labels into Cairo surfaces and judges them by where their ink lies, since exact pixels
 * depend on the installed font. InkOf scans a surface for its inked pixels, their mean x and their
 * first and last rows; the tests compare these with the rectangle or with a second label. Measure
 * is used where only the size matters. A captured log shows whether the painter had to fall back
 * on something.
 */
#include "engine/render/gles3/text_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kite::engine::gles3 {
namespace {

// Where the ink of a painted label lies.
struct Ink {
    int pixels = 0;
    double centreX = 0.0;
    // Rows count down from the top, and -1 means that no ink was found.
    int top = -1;
    int bottom = -1;
    bool allWhite = true;
};

Ink InkOf(cairo_surface_t* surface) {
    Ink ink;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    double sumX = 0.0;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the stride in bytes, since Cairo may pad them beyond width * 4. Each
        // pixel is one 32-bit number with alpha in its top byte.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            const uint32_t alpha = pixel >> 24;
            if (alpha == 0) {
                continue;
            }
            // Premultiplied white: every colour channel equals alpha.
            if (((pixel >> 16) & 0xffu) != alpha || ((pixel >> 8) & 0xffu) != alpha || (pixel & 0xffu) != alpha) {
                ink.allWhite = false;
            }
            ++ink.pixels;
            sumX += x;
            // The scan goes downwards, so the first inked row is kept here while bottom is
            // overwritten until the last.
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    }
    // Without ink there is nothing to divide by, and the centre stays 0.
    ink.centreX = ink.pixels > 0 ? sumX / ink.pixels : 0.0;
    return ink;
}

class TextPainterTest : public ::testing::Test {
protected:
    // Declared first because the capture and the painter are both built on it.
    base::Log log;
    base::LogCapture capture{log};
    TextPainter painter{log};
};

TEST_F(TextPainterTest, TextIsPaintedWhiteInsideItsRectangle) {
    const CairoSurface surface = painter.Paint("Kite", TextStyle{40.0f, false, TextAlign::Center}, 300, 80);
    ASSERT_EQ(cairo_image_surface_get_width(surface.get()), 300);
    ASSERT_EQ(cairo_image_surface_get_height(surface.get()), 80);
    const Ink ink = InkOf(surface.get());
    EXPECT_GT(ink.pixels, 200);
    EXPECT_TRUE(ink.allWhite);
    // Centred both ways.
    EXPECT_NEAR(ink.centreX, 150.0, 20.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 40.0, 12.0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(TextPainterTest, AlignmentMovesTheTextAcross) {
    // The temporary surface lives until the end of the whole statement, long enough for InkOf to
    // read its pixels.
    const double left = InkOf(painter.Paint("Kite", TextStyle{30.0f, false, TextAlign::Left}, 400, 60).get()).centreX;
    const double centre =
        InkOf(painter.Paint("Kite", TextStyle{30.0f, false, TextAlign::Center}, 400, 60).get()).centreX;
    const double right = InkOf(painter.Paint("Kite", TextStyle{30.0f, false, TextAlign::Right}, 400, 60).get()).centreX;
    EXPECT_LT(left, 100.0);
    EXPECT_NEAR(centre, 200.0, 20.0);
    EXPECT_GT(right, 300.0);
}

TEST_F(TextPainterTest, LongTextWrapsAtWordsToTheWidth) {
    const TextStyle style{20.0f, false, TextAlign::Left};
    // The ink height of one unbroken line serves as the measure, which keeps the test independent
    // of the font.
    const Ink oneLine = InkOf(painter.Paint("Punch the controls", style, 1000, 200).get());
    const Ink wrapped = InkOf(painter.Paint("Punch the controls in order", style, 120, 200).get());
    EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (oneLine.bottom - oneLine.top));
}

TEST_F(TextPainterTest, BoldIsWiderAndBiggerIsTaller) {
    const TextSize regular = painter.Measure("Distance 5", TextStyle{24.0f, false, TextAlign::Left});
    const TextSize bold = painter.Measure("Distance 5", TextStyle{24.0f, true, TextAlign::Left});
    const TextSize big = painter.Measure("Distance 5", TextStyle{48.0f, false, TextAlign::Left});
    EXPECT_GT(bold.width, regular.width);
    // Twice the font size should give about twice the height; asking for half as much again leaves
    // room for rounding.
    EXPECT_GT(big.height, regular.height * 3 / 2);
}

TEST_F(TextPainterTest, EmptyTextPaintsNothing) {
    EXPECT_EQ(InkOf(painter.Paint("", TextStyle{}, 100, 40).get()).pixels, 0);
}

TEST_F(TextPainterTest, BrokenTextAndSizesFallBackWithALogLine) {
    // The bytes ff and fe cannot occur in UTF-8. The rest of the text must still be painted, with
    // a single line in the log.
    const std::string broken = "Map \xff\xfe 1";
    EXPECT_GT(InkOf(painter.Paint(broken, TextStyle{}, 300, 60).get()).pixels, 0);
    EXPECT_EQ(capture.Lines().size(), 1u);
    for (const float size : {std::numeric_limits<float>::quiet_NaN(), -3.0f, 0.0f}) {
        capture.Clear();
        const TextSize measured = painter.Measure("Kite", TextStyle{size, false, TextAlign::Left});
        // A size that is not a positive number is replaced by 32. Measuring at 32 itself logs
        // nothing, so the count below still comes to one.
        EXPECT_EQ(measured.height, painter.Measure("Kite", TextStyle{32.0f, false, TextAlign::Left}).height);
        EXPECT_EQ(capture.Lines().size(), 1u) << size;
    }
}

TEST_F(TextPainterTest, AtLeastOnePixelIsPainted) {
    // Both sizes are raised to 1, so the caller still gets a usable surface.
    const CairoSurface surface = painter.Paint("Kite", TextStyle{}, 0, -5);
    EXPECT_EQ(cairo_image_surface_get_width(surface.get()), 1);
    EXPECT_EQ(cairo_image_surface_get_height(surface.get()), 1);
}

}  // namespace
}  // namespace kite::engine::gles3
