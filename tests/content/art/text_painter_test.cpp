#include "content/art/text_painter.h"

#include <gtest/gtest.h>

#include "content/art/canvas.h"
#include "content/art/raster_probe.h"

namespace kite::content {
namespace {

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
        const probe::Box ink = probe::Find(canvas.ToRaster(), probe::Dark);
        ASSERT_GT(ink.count, 0) << "no glyphs drawn: is DejaVu Sans installed?";
        EXPECT_NEAR(ink.CentreX(), 150.0, 1.5);
        EXPECT_NEAR(ink.CentreY(), 90.0, 1.5);
        // Capitals stand about three quarters of the em high.
        EXPECT_NEAR(ink.maxY - ink.minY + 1, 0.73 * c.size, 0.1 * c.size);
    }
}

}  // namespace
}  // namespace kite::content
