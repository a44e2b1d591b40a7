#include "content/map/water_outline.h"

#include <gtest/gtest.h>

#include "content/map/map_lines.h"

namespace kite::content {
namespace {

// A river 12 m wide running north through a 60 m square, with a path's cells across it at z = 30 where a track
// crosses it, as the track painter leaves them.
GroundGrid RiverWithTrackAcross() {
    GroundGrid ground({0.0f, 0.0f}, 60, 60);
    for (int j = 0; j < 60; ++j) {
        for (int i = 24; i < 36; ++i) {
            ground.SetCellClass(i, j, j >= 28 && j < 32 ? GroundClass::Path : GroundClass::Water);
        }
    }
    return ground;
}

Crossing CrossingOfKind(CrossingKind kind) {
    Crossing crossing;
    crossing.kind = kind;
    crossing.track = "path";
    crossing.a = {23.0f, 0.0f, 30.0f};
    crossing.b = {37.0f, 0.0f, 30.0f};
    crossing.width = 4.0f;
    return crossing;
}

bool InWater(const std::vector<Isoline>& rings, base::Vector2 p) {
    int inside = 0;
    for (const Isoline& ring : rings) {
        inside += InsideRing(ring.points, p) ? 1 : 0;
    }
    return inside % 2 == 1;
}

TEST(WaterOutlineTest, TheRiverRunsOnThroughAFord) {
    const std::vector<Isoline> rings = TraceWaterOutline(RiverWithTrackAcross(), {CrossingOfKind(CrossingKind::Ford)});
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_TRUE(InWater(rings, {30.0f, 30.0f}));
    EXPECT_TRUE(InWater(rings, {25.0f, 30.0f}));
    // The banks stay where they were.
    EXPECT_FALSE(InWater(rings, {21.0f, 30.0f}));
    EXPECT_FALSE(InWater(rings, {39.0f, 30.0f}));
}

TEST(WaterOutlineTest, ABridgeDeckLeavesTheWaterUnderItToTheDeck) {
    // Only the bridge itself is drawn there: the deck's cells are no water to the outline.
    const std::vector<Isoline> rings =
        TraceWaterOutline(RiverWithTrackAcross(), {CrossingOfKind(CrossingKind::Bridge)});
    EXPECT_EQ(rings.size(), 2u);
    EXPECT_FALSE(InWater(rings, {30.0f, 30.0f}));
    EXPECT_TRUE(InWater(rings, {30.0f, 10.0f}));
}

}  // namespace
}  // namespace kite::content
