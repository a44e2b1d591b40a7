/*
 * Tests text drawing by looking at where the ink falls, without comparing against stored pictures.
 * DrawCentredText is checked on a bare cairo context through the raster probes, while TextPainter
 * is checked through a fixture that captures its log. InkOf reduces a painted canvas to a few
 * figures, and the tests compare these with the rectangle asked for or with a second painting. Bad
 * input must still give a usable result, with one log line for broken text or a bad size.
 */
#include "content/art/text_painter.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/log.h"
#include "content/art/canvas.h"
#include "content/art/raster_probe.h"

namespace kite::content {
namespace {

// The middle of the ink itself must lie on the point, whatever space the font leaves around a
// glyph. For "N" at size 40 the expected height is 29.2 pixels, give or take 4.
TEST(TextPainter, InkIsCentredOnThePointAndScalesWithTheSize) {
    struct Case {
        const char* text;
        double size;
    };
    for (const Case& c : {Case{"N", 40.0}, Case{"START", 30.0}, Case{"W", 80.0}}) {
        SCOPED_TRACE(c.text);
        Canvas canvas(300, 200);
        cairo_set_source_rgb(canvas.Context(), 0.0, 0.0, 0.0);
        DrawCentredText(canvas.Context(), c.text, 150.0, 90.0, {.size = c.size, .bold = true});
        // The canvas starts transparent and Dark asks for alpha above 128, so only the glyphs are
        // counted.
        const probe::Box ink = probe::Find(canvas.ToRaster(), probe::Dark);
        ASSERT_GT(ink.count, 0) << "no glyphs drawn: is DejaVu Sans installed?";
        EXPECT_NEAR(ink.CentreX(), 150.0, 1.5);
        EXPECT_NEAR(ink.CentreY(), 90.0, 1.5);
        // Capitals stand about three quarters of the em high.
        EXPECT_NEAR(ink.maxY - ink.minY + 1, 0.73 * c.size, 0.1 * c.size);
    }
}

// Where the ink of a painted label lies.
struct Ink {
    int pixels = 0;
    double centreX = 0.0;
    // Minus one means that no ink has been met; row 0 is a valid top.
    int top = -1;
    int bottom = -1;
    // Stays true when there is no ink at all, so it means something only together with a pixel
    // count above zero.
    bool allWhite = true;
};

// Counts each pixel with any alpha, so the soft edges of the glyphs belong to the ink too.
Ink InkOf(const Canvas& canvas) {
    Ink ink;
    const std::vector<uint8_t> rgba = canvas.PremultipliedRgba();
    double sumX = 0.0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const uint8_t* pixel =
                rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(canvas.Width()) + x) * 4u;
            const uint8_t alpha = pixel[3];
            if (alpha == 0) {
                continue;
            }
            // Premultiplied white: every colour channel equals alpha.
            if (pixel[0] != alpha || pixel[1] != alpha || pixel[2] != alpha) {
                ink.allWhite = false;
            }
            ++ink.pixels;
            sumX += x;
            // Rows are visited from the top down: the first one with ink stays as the top, while
            // the bottom is overwritten until the last.
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    }
    // The mean column of all ink pixels, not the middle of their box, so heavier letters pull it
    // to their side.
    ink.centreX = ink.pixels > 0 ? sumX / ink.pixels : 0.0;
    return ink;
}

class TextPainterTest : public ::testing::Test {
protected:
    // Declared first because the capture and the painter are both built on it; members are
    // destroyed in reverse, so the log also outlives them.
    base::Log log;
    base::LogCapture capture{log};
    TextPainter painter{log};
};

TEST_F(TextPainterTest, TextIsPaintedWhiteInsideItsRectangle) {
    const Canvas painted = painter.Paint("Kite", TextStyle{40.0f, false, TextAlign::Center}, 300, 80);
    ASSERT_EQ(painted.Width(), 300);
    ASSERT_EQ(painted.Height(), 80);
    const Ink ink = InkOf(painted);
    EXPECT_GT(ink.pixels, 200);
    EXPECT_TRUE(ink.allWhite);
    // Centred both ways.
    EXPECT_NEAR(ink.centreX, 150.0, 20.0);
    // The tolerances are wide because the ink of "Kite" is uneven: the K is heavy and no letter
    // goes below the baseline.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 40.0, 12.0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(TextPainterTest, AlignmentMovesTheTextAcross) {
    const double left = InkOf(painter.Paint("Kite", TextStyle{30.0f, false, TextAlign::Left}, 400, 60)).centreX;
    const double centre = InkOf(painter.Paint("Kite", TextStyle{30.0f, false, TextAlign::Center}, 400, 60)).centreX;
    const double right = InkOf(painter.Paint("Kite", TextStyle{30.0f, false, TextAlign::Right}, 400, 60)).centreX;
    EXPECT_LT(left, 100.0);
    EXPECT_NEAR(centre, 200.0, 20.0);
    EXPECT_GT(right, 300.0);
}

TEST_F(TextPainterTest, LongTextWrapsAtWordsToTheWidth) {
    const TextStyle style{20.0f, false, TextAlign::Left};
    // At 1000 pixels wide the text stays on one line and gives the height of a single line to
    // compare with.
    const Ink oneLine = InkOf(painter.Paint("Punch the controls", style, 1000, 200));
    const Ink wrapped = InkOf(painter.Paint("Punch the controls in order", style, 120, 200));
    EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (oneLine.bottom - oneLine.top));
}

TEST_F(TextPainterTest, BoldIsWiderAndBiggerIsTaller) {
    const TextSize regular = painter.Measure("Distance 5", TextStyle{24.0f, false, TextAlign::Left});
    const TextSize bold = painter.Measure("Distance 5", TextStyle{24.0f, true, TextAlign::Left});
    const TextSize big = painter.Measure("Distance 5", TextStyle{48.0f, false, TextAlign::Left});
    EXPECT_GT(bold.width, regular.width);
    // The size doubles, but only half as much again is asked for, which leaves room for rounding
    // and font metrics.
    EXPECT_GT(big.height, regular.height * 3 / 2);
}

TEST_F(TextPainterTest, EmptyTextPaintsNothing) {
    EXPECT_EQ(InkOf(painter.Paint("", TextStyle{}, 100, 40)).pixels, 0);
}

TEST_F(TextPainterTest, BrokenTextAndSizesFallBackWithALogLine) {
    // The bytes ff and fe never occur in valid UTF-8. The space after them also ends the hex
    // escape, which would otherwise take in the 1.
    const std::string broken = "Map \xff\xfe 1";
    EXPECT_GT(InkOf(painter.Paint(broken, TextStyle{}, 300, 60)).pixels, 0);
    // One line for the whole text, not one for each bad byte.
    EXPECT_EQ(capture.Lines().size(), 1u);
    // NaN is listed apart from the others because it fails every comparison, so a check for size
    // <= 0 alone would let it through.
    for (const float size : {std::numeric_limits<float>::quiet_NaN(), -3.0f, 0.0f}) {
        capture.Clear();
        const TextSize measured = painter.Measure("Kite", TextStyle{size, false, TextAlign::Left});
        // A bad size must measure like size 32. This second call has a valid size and logs
        // nothing, so the count below still belongs to the bad one.
        EXPECT_EQ(measured.height, painter.Measure("Kite", TextStyle{32.0f, false, TextAlign::Left}).height);
        EXPECT_EQ(capture.Lines().size(), 1u) << size;
    }
}

TEST_F(TextPainterTest, AtLeastOnePixelIsPainted) {
    // Zero and negative lengths are both raised to 1.
    const Canvas painted = painter.Paint("Kite", TextStyle{}, 0, -5);
    EXPECT_EQ(painted.Width(), 1);
    EXPECT_EQ(painted.Height(), 1);
}

}  // namespace
}  // namespace kite::content
