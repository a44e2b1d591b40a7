/*
 * Checks the two grids that describe the ground: Heightfield holds heights at sample points,
 * GroundGrid holds a class for each square between samples. Both are 1 m grids placed by an
 * origin, so 4 by 3 samples span the same rectangle as 3 by 2 cells. The last test ties each
 * ground class to its speed factor.
 */
#include "content/world/heightfield.h"

#include <gtest/gtest.h>

#include "content/world/ground_grid.h"

namespace kite::content {
namespace {

// The two slopes differ so that swapped axes would show, and a plane is reproduced exactly by
// bilinear interpolation.
Heightfield Ramp() {
    // h = x + 10 z over a 4 x 3 grid whose origin is (-2, 5).
    Heightfield h({-2.0f, 5.0f}, 4, 3);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 4; ++i) {
            h.SetCellHeight(i, j, static_cast<float>(i) + 10.0f * static_cast<float>(j));
        }
    }
    return h;
}

TEST(HeightfieldTest, HeightAtIsBilinearBetweenSamples) {
    const Heightfield h = Ramp();
    struct Case {
        float x = 0.0f;
        float z = 0.0f;
        float expected = 0.0f;
    };
    // Positions are taken relative to the origin: (0.25, 6) is 2.25 samples east and 1 row north,
    // giving 2.25 + 10 = 12.25. Outside the grid the nearest border point answers.
    const Case cases[] = {
        {-2.0f, 5.0f, 0.0f},    // the origin sample
        {1.0f, 7.0f, 23.0f},    // the far corner
        {-1.5f, 5.5f, 5.5f},    // a cell's middle
        {0.25f, 6.0f, 12.25f},  // on a row
        {-9.0f, 5.0f, 0.0f},    // west of the grid: its edge
        {1.0f, 40.0f, 23.0f},   // north-east of it: its corner
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(h.HeightAt(c.x, c.z), c.expected) << c.x << ", " << c.z;
    }
    const base::Vector2 g = h.Gradient(-0.5f, 6.0f);
    EXPECT_FLOAT_EQ(g.x, 1.0f);
    EXPECT_FLOAT_EQ(g.y, 10.0f);
    EXPECT_EQ(h.FarCorner(), base::Vector2(1.0f, 7.0f));
    EXPECT_TRUE(h.Contains(1.0f, 7.0f));
    EXPECT_FALSE(h.Contains(1.01f, 7.0f));
}

TEST(HeightfieldTest, SamplesInClampsToTheGrid) {
    const Heightfield h = Ramp();
    // Ranges are half-open. In x the box runs from 0.5 to 2.5 samples, which holds samples 1 and
    // 2; in z it runs from 0 to 1.5, which holds 0 and 1.
    const Heightfield::Range inside = h.SamplesIn({-1.5f, 5.0f}, {0.5f, 6.5f});
    EXPECT_EQ(inside.iBegin, 1);
    EXPECT_EQ(inside.iEnd, 3);
    EXPECT_EQ(inside.jBegin, 0);
    EXPECT_EQ(inside.jEnd, 2);
    const Heightfield::Range everything = h.SamplesIn({-100.0f, -100.0f}, {100.0f, 100.0f});
    EXPECT_EQ(everything.iEnd - everything.iBegin, 4);
    EXPECT_EQ(everything.jEnd - everything.jBegin, 3);
    const Heightfield::Range outside = h.SamplesIn({50.0f, 50.0f}, {60.0f, 60.0f});
    // An empty range may end before it begins, so loops over it must test with less-than, not for
    // equality.
    EXPECT_LE(outside.iEnd, outside.iBegin);
}

TEST(GroundGridTest, CellsCoverTheSquaresBetweenSamples) {
    GroundGrid ground({-2.0f, 5.0f}, 3, 2, GroundClass::OpenForest);
    ground.SetCellClass(2, 1, GroundClass::Marsh);
    int i = -1;
    int j = -1;
    ASSERT_TRUE(ground.CellOf(0.999f, 6.0f, i, j));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 1);
    EXPECT_EQ(ground.ClassAt(0.5f, 6.5f), GroundClass::Marsh);
    EXPECT_EQ(ground.ClassAt(-1.5f, 5.5f), GroundClass::OpenForest);
    // A cell owns its west border but not its east one, so x = 1 belongs to no cell, although
    // Heightfield::Contains accepts that same border.
    EXPECT_FALSE(ground.CellOf(1.0f, 6.0f, i, j));
    EXPECT_FALSE(ground.CellOf(-2.01f, 6.0f, i, j));
    EXPECT_EQ(ground.ClassAt(40.0f, 40.0f), GroundClass::OpenForest);
    EXPECT_EQ(ground.CellCentre(2, 1), base::Vector2(0.5f, 6.5f));
}

TEST(GroundClassTest, SpeedFactorsOfTheZones) {
    struct Case {
        GroundClass ground = GroundClass::OpenForest;
        float factor = 1.0f;
    };
    const Case cases[] = {
        {GroundClass::OpenForest, 1.0f}, {GroundClass::SlowRun, 0.8f},  {GroundClass::Walk, 0.6f},
        {GroundClass::Fight, 0.4f},      {GroundClass::OpenLand, 1.0f}, {GroundClass::RoughOpen, 1.0f},
        {GroundClass::Marsh, 0.6f},      {GroundClass::Water, 1.0f},    {GroundClass::Path, 1.2f},
        {GroundClass::Road, 1.2f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SpeedFactor(c.ground), c.factor) << GroundClassName(c.ground);
        // A class has a speed zone exactly when its factor differs from 1; Water has the factor 1
        // and so no zone.
        EXPECT_EQ(HasSpeedZone(c.ground), c.factor != 1.0f) << GroundClassName(c.ground);
    }
}

}  // namespace
}  // namespace kite::content
