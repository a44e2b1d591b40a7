#include "content/map/area_painter.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>

#include "content/art/raster.h"
#include "content/map/map_style.h"

namespace kite::content {
namespace {

namespace style = map_style;

// Paints the areas of a ground grid over a frame that covers it exactly.
Raster Paint(const GroundGrid& ground) {
    MapFrame frame;
    frame.origin = ground.Origin();
    frame.width = static_cast<int>(static_cast<float>(ground.Width()) * frame.pixelsPerMetre);
    frame.height = static_cast<int>(static_cast<float>(ground.Depth()) * frame.pixelsPerMetre);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height);
    cairo_surface_flush(surface);
    PaintAreas(ground, frame, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    cairo_surface_mark_dirty(surface);
    Raster raster = RasterFromSurface(surface);
    cairo_surface_destroy(surface);
    return raster;
}

bool Is(const Raster& raster, int x, int y, base::Color c) {
    const uint8_t* p = raster.Pixel(x, y);
    const auto near = [](uint8_t v, float channel) {
        return std::abs(static_cast<float>(v) - channel * 255.0f) < 2.0f;
    };
    return near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b) && p[3] == 255;
}

TEST(AreaPainterTest, TracksAndWaterTakeTheCoverAroundThem) {
    GroundGrid ground({0.0f, 0.0f}, 12, 5, GroundClass::OpenForest);
    for (int j = 0; j < 5; ++j) {
        for (int i = 6; i < 12; ++i) {
            ground.SetCellClass(i, j, GroundClass::OpenLand);
        }
        // A path through the field, and a pond in the forest.
        ground.SetCellClass(9, j, GroundClass::Path);
        ground.SetCellClass(2, j, GroundClass::Water);
    }
    const std::vector<GroundClass> cover = CoverUnderTracksAndWater(ground);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(cover[static_cast<size_t>(j * 12 + 9)], GroundClass::OpenLand);
        EXPECT_EQ(cover[static_cast<size_t>(j * 12 + 2)], GroundClass::OpenForest);
    }
}

TEST(AreaPainterTest, EachAreaTakesItsColourAndTheirEdgeFallsBetweenTheCells) {
    // West half forest, east half the class under test; the edge at x = 10 m, pixel 30.
    struct Case {
        GroundClass ground;
        base::Color colour;
    };
    for (const Case c : {Case{GroundClass::OpenLand, style::yellow}, Case{GroundClass::RoughOpen, style::yellowHalf},
                         Case{GroundClass::SlowRun, style::greenSlow}, Case{GroundClass::Walk, style::greenWalk},
                         Case{GroundClass::Fight, style::greenFull}}) {
        SCOPED_TRACE(static_cast<int>(c.ground));
        GroundGrid ground({0.0f, 0.0f}, 20, 10, GroundClass::OpenForest);
        for (int j = 0; j < 10; ++j) {
            for (int i = 10; i < 20; ++i) {
                ground.SetCellClass(i, j, c.ground);
            }
        }
        const Raster raster = Paint(ground);
        EXPECT_TRUE(Is(raster, 5, 15, style::paper));
        EXPECT_TRUE(Is(raster, 27, 15, style::paper));
        EXPECT_TRUE(Is(raster, 33, 15, c.colour));
        EXPECT_TRUE(Is(raster, 55, 15, c.colour));
    }
}

// The worlds' marshes are open, with the trees of rough open land (some 35 a hectare): their lines run over its
// yellow, not over the white of forest.
TEST(AreaPainterTest, MarshIsBlueLinesRunningEastWestOverRoughOpenYellow) {
    const GroundGrid ground({0.0f, 0.0f}, 20, 20, GroundClass::Marsh);
    const Raster raster = Paint(ground);
    int blueRows = 0;
    int yellowRows = 0;
    for (int y = 10; y < 50; ++y) {
        // Each row is one colour all across.
        const uint8_t* first = raster.Pixel(10, y);
        for (int x = 11; x < 50; ++x) {
            EXPECT_EQ(std::memcmp(raster.Pixel(x, y), first, 4), 0) << x << ", " << y;
        }
        blueRows += Is(raster, 10, y, style::blue) ? 1 : 0;
        yellowRows += Is(raster, 10, y, style::yellowHalf) ? 1 : 0;
        EXPECT_FALSE(Is(raster, 10, y, style::paper)) << y;
    }
    // Lines of about two pixels every six or seven.
    EXPECT_GE(blueRows, 4);
    EXPECT_GE(yellowRows, 15);
}

}  // namespace
}  // namespace kite::content
