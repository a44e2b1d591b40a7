/*
 * Checks the conversion between world metres and picture pixels, first on a rectangle with easy
 * numbers and then on each world in the catalogue. World y grows to the north while pixel y grows
 * downwards, so the frame's origin, its south-west corner, lands at the bottom left of the
 * picture. The southern margin has its own size, mapFootMargin; the other three sides use
 * mapMargin.
 */
#include "content/map/map_frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/world/world_catalogue.h"

namespace kite::content {
namespace {

TEST(MapFrameTest, WorldAndPicturePointsMapBothWaysWithNorthUp) {
    // An area of 100 by 50 m at three pixels a metre; the margins are added in metres before
    // scaling to pixels.
    const MapFrame frame = FrameAround({{10.0f, 20.0f}, {110.0f, 20.0f}, {110.0f, 70.0f}, {10.0f, 70.0f}}, 3.0f);
    EXPECT_EQ(frame.origin, base::Vector2(10.0f - mapMargin, 20.0f - mapFootMargin));
    EXPECT_EQ(frame.width, static_cast<int>((100.0f + 2.0f * mapMargin) * 3.0f));
    EXPECT_EQ(frame.height, static_cast<int>((50.0f + mapMargin + mapFootMargin) * 3.0f));
    // The south-west corner is the picture's bottom left, north is up.
    EXPECT_EQ(frame.ToPixel(frame.origin), base::Vector2(0.0f, static_cast<float>(frame.height)));
    const base::Vector2 north = frame.ToPixel({50.0f, 60.0f});
    const base::Vector2 south = frame.ToPixel({50.0f, 30.0f});
    EXPECT_LT(north.y, south.y);
    // 30 m apart on the ground, at three pixels a metre.
    EXPECT_FLOAT_EQ(south.y - north.y, 90.0f);
    const base::Vector2 back = frame.ToWorld(frame.ToPixel({37.25f, 41.5f}));
    EXPECT_NEAR(back.x, 37.25f, 1e-4f);
    EXPECT_NEAR(back.y, 41.5f, 1e-4f);
    EXPECT_FLOAT_EQ(frame.MetresWide() * frame.pixelsPerMetre, static_cast<float>(frame.width));
    // The pivot that lies on the world origin: the origin's share of the way across the picture.
    const base::Vector2 pivot = frame.PivotAtWorldOrigin();
    EXPECT_FLOAT_EQ(frame.origin.x + pivot.x * frame.MetresWide(), 0.0f);
    EXPECT_FLOAT_EQ(frame.origin.y + pivot.y * frame.MetresHigh(), 0.0f);
    // One map millimetre is five metres of ground: fifteen pixels at three pixels a metre.
    EXPECT_DOUBLE_EQ(frame.Mm(1.0), 15.0);
}

TEST(MapFrameTest, EveryWorldsFrameHoldsItsMappedAreaWithPaperRound) {
    for (const std::string& name : WorldNames()) {
        SCOPED_TRACE(name);
        const MapFrame frame = FrameOfWorld(name);
        ASSERT_GT(frame.width, 0);
        EXPECT_LE(frame.width, 4096);
        // Both sides of the picture must stay within 4096 pixels.
        EXPECT_LE(frame.height, 4096);
        const std::optional<WorldDescription> description = DescribeWorld(name);
        for (const base::Vector2 corner : description->edge) {
            const base::Vector2 p = frame.ToPixel(corner);
            // Pixel y is measured from the top, so the lower bound on y tests the northern margin
            // and the upper bound the wider question of the foot. The hundredth of a pixel absorbs
            // float rounding.
            EXPECT_GE(p.x, mapMargin * frame.pixelsPerMetre - 0.01f);
            EXPECT_LE(p.x, static_cast<float>(frame.width) - mapMargin * frame.pixelsPerMetre + 0.01f);
            EXPECT_GE(p.y, mapMargin * frame.pixelsPerMetre - 0.01f);
            EXPECT_LE(p.y, static_cast<float>(frame.height) - mapFootMargin * frame.pixelsPerMetre + 0.01f);
        }
    }
    // An unknown name gives a frame of zero width, which callers can test for.
    EXPECT_EQ(FrameOfWorld("Nowhere").width, 0);
}

}  // namespace
}  // namespace kite::content
