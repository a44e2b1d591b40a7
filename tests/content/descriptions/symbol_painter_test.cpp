#include "content/descriptions/symbol_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/canvas.h"
#include "content/art/raster_probe.h"

namespace kite::content {
namespace {

constexpr int probeSize = 256;

// A point of the cell in its own units (200 wide, centred, y up) and whether ink should be there. Each row pins a
// part of the symbol that tells it apart: which way a tag hangs, where a gap falls, that a middle is empty.
struct Probe {
    int symbol = 0;
    double x = 0.0;
    double y = 0.0;
    bool ink = false;
};

const std::vector<Probe>& Probes() {
    static const std::vector<Probe> probes{
        // Finish: chevron, then the double circle with white between and inside the rings.
        {0, -60.0, 0.0, true},
        {0, 82.0, 0.0, true},
        {0, 64.0, 0.0, true},
        {0, 73.0, 0.0, false},
        {0, 22.0, 0.0, false},
        // Boulder: a filled triangle, apex up.
        {1, 0.0, 30.0, true},
        {1, -45.0, -40.0, true},
        {1, -45.0, 40.0, false},
        // Depression: the ellipse with tags inside its ends; the middle stays open.
        {2, -50.0, 0.0, true},
        {2, 50.0, 0.0, true},
        {2, 0.0, 48.0, true},
        {2, 0.0, 0.0, false},
        // Hill: the same ellipse without tags.
        {3, 0.0, 48.0, true},
        {3, 75.0, 0.0, true},
        {3, -50.0, 0.0, false},
        {3, 0.0, 0.0, false},
        // Re-entrant: rounded top, flared feet, open below.
        {4, 0.0, 70.0, true},
        {4, -74.0, -68.0, true},
        {4, 0.0, -68.0, false},
        {4, 0.0, 0.0, false},
        // Spur: the nose reaches right; the slope's contour stands on the left.
        {5, 70.0, 0.0, true},
        {5, 40.0, 0.0, false},
        {5, -63.0, 0.0, true},
        // Saddle: two arcs bowing in, apart in the middle.
        {6, -19.5, 0.0, true},
        {6, 19.5, 0.0, true},
        {6, 0.0, 0.0, false},
        {6, -42.0, 70.0, true},
        // Terrace: the square-shouldered step, hollow inside.
        {7, 52.0, 0.0, true},
        {7, 20.0, -43.0, true},
        {7, 30.0, 0.0, false},
        {7, 80.0, 0.0, false},
        // Pit: a V open at the top.
        {8, 0.0, -45.0, true},
        {8, -45.0, 40.0, true},
        {8, 0.0, 20.0, false},
        {8, -45.0, -40.0, false},
        // Earth bank: the top line with its tags hanging below it, none above.
        {9, 0.0, -2.5, true},
        {9, -19.0, -16.0, true},
        {9, -19.0, 16.0, false},
        {9, 0.0, 40.0, false},
        // Knoll: a filled disc.
        {10, 0.0, 0.0, true},
        {10, 25.0, 0.0, true},
        {10, 40.0, 0.0, false},
        // Cliff: the top line with tags hanging down.
        {11, 0.0, 20.0, true},
        {11, -23.0, -15.0, true},
        {11, -23.0, 35.0, false},
        {11, 0.0, -15.0, false},
        // Boulder field: five small boulders like a die's five.
        {12, 0.0, 0.0, true},
        {12, -46.0, 44.0, true},
        {12, 46.0, -44.0, true},
        {12, -46.0, 0.0, false},
        // Marsh: bars longest in the middle.
        {13, 0.0, 0.0, true},
        {13, 60.0, 0.0, true},
        {13, 0.0, 64.0, true},
        {13, 50.0, 64.0, false},
        {13, 0.0, 16.0, false},
        // Pond: the wave on top, the bowl below, open inside.
        {14, -48.0, 69.0, true},
        {14, 0.0, -64.0, true},
        {14, 0.0, -20.0, false},
        {14, 0.0, 30.0, false},
        // Stream: a wavy diagonal from top left to bottom right.
        {15, 0.0, 0.0, true},
        {15, 60.0, 60.0, false},
        {15, -60.0, -60.0, false},
        // Distinctive tree: the trunk under a hollow crown.
        {16, 0.0, -55.0, true},
        {16, 0.0, -32.0, true},
        {16, 0.0, 10.0, false},
        {16, -50.0, -55.0, false},
        // Clearing: dots on a ring every 30 degrees.
        {17, 66.0, 0.0, true},
        {17, 57.2, 33.0, true},
        {17, 63.8, 17.1, false},
        {17, 0.0, 0.0, false},
        // Thicket: crossing lines.
        {18, 0.0, 0.0, true},
        {18, 0.0, 51.0, true},
        {18, 0.0, 36.0, false},
        // Ruin: the corners stand, the sides are broken.
        {19, 60.0, 60.0, true},
        {19, -60.0, -60.0, true},
        {19, 60.0, 0.0, false},
        {19, 0.0, 60.0, false},
        {19, 0.0, 0.0, false},
        // Path junction: dashes join at the junction; the gaps fall between them.
        {20, 0.0, 0.0, true},
        {20, -39.2, -49.0, true},
        {20, -21.8, -27.3, false},
        {20, -42.0, 52.5, true},
        {20, -24.1, 30.1, false},
        // Small depression: a bowl open at the top, hollow inside.
        {21, 0.0, -46.5, true},
        {21, -49.0, 35.0, true},
        {21, 49.0, 35.0, true},
        {21, 0.0, 0.0, false},
        {21, 0.0, 48.0, false},
        {21, 0.0, -70.0, false},
    };
    return probes;
}

const uint8_t* At(const Raster& raster, double x, double y) {
    const double unit = raster.width / 200.0;
    return raster.Pixel(static_cast<int>(std::floor(raster.width / 2.0 + x * unit)),
                        static_cast<int>(std::floor(raster.height / 2.0 - y * unit)));
}

TEST(SymbolPainter, EachSymbolHasItsShape) {
    std::vector<Raster> symbols;
    symbols.reserve(symbolCount);
    for (int n = 0; n < symbolCount; ++n) {
        symbols.push_back(PaintSymbol(n, probeSize));
    }
    for (const Probe& probe : Probes()) {
        const uint8_t* p = At(symbols[static_cast<size_t>(probe.symbol)], probe.x, probe.y);
        if (probe.ink) {
            EXPECT_TRUE(probe::Dark(p)) << "symbol " << probe.symbol << " at (" << probe.x << ", " << probe.y
                                        << ") should be ink, is " << probe::Describe(p);
        } else {
            EXPECT_TRUE(probe::Whiteish(p)) << "symbol " << probe.symbol << " at (" << probe.x << ", " << probe.y
                                            << ") should be paper, is " << probe::Describe(p);
        }
    }
}

TEST(SymbolPainter, EverySymbolIsAFramedWhiteCellWithTheSymbolClearOfTheFrame) {
    for (const int size : {24, 64, 200, 256, 512}) {
        for (int n = 0; n < symbolCount; ++n) {
            SCOPED_TRACE("symbol " + std::to_string(n) + " at " + std::to_string(size) + " px");
            const Raster raster = PaintSymbol(n, size);
            ASSERT_EQ(raster.width, size);
            ASSERT_EQ(raster.height, size);
            EXPECT_EQ(probe::Find(raster, probe::Opaque).count, size * size);
            EXPECT_TRUE(probe::Dark(raster.Pixel(0, size / 2)));
            EXPECT_TRUE(probe::Dark(raster.Pixel(size - 1, size / 2)));
            EXPECT_TRUE(probe::Dark(raster.Pixel(size / 2, 0)));
            EXPECT_TRUE(probe::Dark(raster.Pixel(size / 2, size - 1)));

            const int frame = std::max(1, static_cast<int>(std::lround(size / 64.0)));
            const probe::Box ink = probe::Find(raster, probe::Dark, frame + 1);
            ASSERT_GT(ink.count, 0);
            const double margin = 0.05 * size;
            EXPECT_GE(ink.minX, margin) << ink.minX;
            EXPECT_GE(ink.minY, margin) << ink.minY;
            EXPECT_LE(ink.maxX, size - 1 - margin) << ink.maxX;
            EXPECT_LE(ink.maxY, size - 1 - margin) << ink.maxY;
            EXPECT_NEAR(ink.CentreX(), size / 2.0, 0.08 * size);
            EXPECT_NEAR(ink.CentreY(), size / 2.0, 0.08 * size);
        }
    }
}

// Vector paths scale as a whole: the symbol's share of ink is the same small and large.
TEST(SymbolPainter, InkShareHoldsAcrossSizes) {
    for (int n = 0; n < symbolCount; ++n) {
        const Raster small = PaintSymbol(n, 128);
        const Raster large = PaintSymbol(n, 512);
        const int smallFrame = 2;
        const int largeFrame = 8;
        const double smallShare =
            probe::Find(small, probe::Dark, smallFrame + 1).count / static_cast<double>(128 * 128);
        const double largeShare =
            probe::Find(large, probe::Dark, largeFrame + 1).count / static_cast<double>(512 * 512);
        EXPECT_NEAR(smallShare, largeShare, 0.12 * largeShare)
            << "symbol " << n << ": " << smallShare << " at 128 px, " << largeShare << " at 512 px";
    }
}

TEST(SymbolPainter, NoTwoSymbolsLookAlike) {
    std::vector<Raster> symbols;
    symbols.reserve(symbolCount);
    for (int n = 0; n < symbolCount; ++n) {
        symbols.push_back(PaintSymbol(n, 128));
    }
    for (int a = 0; a < symbolCount; ++a) {
        for (int b = a + 1; b < symbolCount; ++b) {
            const double share =
                probe::DifferentShare(symbols[static_cast<size_t>(a)], symbols[static_cast<size_t>(b)]);
            EXPECT_GT(share, 0.005) << "symbols " << a << " and " << b << " differ in " << share << " of the pixels";
        }
    }
}

TEST(SymbolPainter, DrawingAloneLeavesTheBackgroundUntouched) {
    Canvas canvas(100, 100);
    DrawSymbol(canvas.Context(), 10, 100.0);
    const Raster raster = canvas.ToRaster();
    EXPECT_TRUE(probe::Transparent(raster.Pixel(2, 2)));
    EXPECT_TRUE(probe::Transparent(raster.Pixel(80, 50)));
    EXPECT_TRUE(probe::Dark(raster.Pixel(50, 50)));
}

TEST(SymbolPainter, KnowsItsNumbers) {
    EXPECT_TRUE(IsSymbolNumber(0));
    EXPECT_TRUE(IsSymbolNumber(21));
    EXPECT_FALSE(IsSymbolNumber(-1));
    EXPECT_FALSE(IsSymbolNumber(22));
}

}  // namespace
}  // namespace kite::content
