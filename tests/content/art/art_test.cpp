// The game's own pictures: sizes, shapes and the details a player relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/art/buttons.h"
#include "content/art/compass_rose.h"
#include "content/art/course_marks.h"
#include "content/art/map_markers.h"
#include "content/art/raster_probe.h"
#include "content/art/run_icons.h"

namespace kite::content {
namespace {

// Pairs a painted raster with the size it was asked for. The expected width and height are kept
// apart from the raster's own, so the two can be compared, and the name labels failures.
struct Picture {
    std::string name;
    Raster raster;
    int width = 0;
    int height = 0;
};

// A picture added here is covered by both the shape test and the look-alike test. The size is
// written twice per row, once for the painter and once as the expectation, and the two must be
// kept in step.
std::vector<Picture> AllPictures() {
    std::vector<Picture> pictures{
        {"pause", PaintRunIcon(RunIcon::pause, 96), 96, 96},
        {"play", PaintRunIcon(RunIcon::play, 96), 96, 96},
        {"reload", PaintRunIcon(RunIcon::reload, 96), 96, 96},
        {"leave", PaintRunIcon(RunIcon::leave, 96), 96, 96},
        {"sound on", PaintRunIcon(RunIcon::soundOn, 96), 96, 96},
        {"sound off", PaintRunIcon(RunIcon::soundOff, 96), 96, 96},
        {"locked course", PaintLockedCourse(300, 150), 300, 150},
        {"fast time", PaintFastTimeMark(300, 150), 300, 150},
        {"compass", PaintCompassRose(200), 200, 200},
        {"hand", PaintHandMarker(128), 128, 128},
        {"position", PaintPositionMarker(40), 40, 40},
        {"start", PaintStartButton(300, 110), 300, 110},
        {"card", PaintCardBackground(240, 300), 240, 300},
        {"button", PaintButtonBackground(300, 100), 300, 100},
    };
    return pictures;
}

TEST(Art, EveryPictureHasItsSizeAndIsShapedOnTransparency) {
    for (const Picture& picture : AllPictures()) {
        SCOPED_TRACE(picture.name);
        const Raster& r = picture.raster;
        // The size checks are fatal because the pixel reads below rely on these dimensions and on
        // four bytes per pixel.
        ASSERT_EQ(r.width, picture.width);
        ASSERT_EQ(r.height, picture.height);
        ASSERT_EQ(r.rgba.size(), static_cast<size_t>(r.width * r.height * 4));
        // Something solid in the middle, nothing in the corners: rounded tiles, discs and the hand all leave them.
        EXPECT_GT(probe::Find(r, probe::Opaque).count, r.width * r.height / 10);
        EXPECT_TRUE(probe::Transparent(r.Pixel(0, 0))) << probe::Describe(r.Pixel(0, 0));
        EXPECT_TRUE(probe::Transparent(r.Pixel(r.width - 1, 0)));
        EXPECT_TRUE(probe::Transparent(r.Pixel(0, r.height - 1)));
        EXPECT_TRUE(probe::Transparent(r.Pixel(r.width - 1, r.height - 1)));
    }
}

TEST(Art, NoTwoPicturesOfAKindLookAlike) {
    const std::vector<Picture> pictures = AllPictures();
    for (size_t a = 0; a < pictures.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a picture with itself.
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            // Only pictures of equal size are compared. In the present list those are the six 96
            // by 96 icons and the two 300 by 150 course marks.
            if (pictures[a].width != pictures[b].width || pictures[a].height != pictures[b].height) {
                continue;
            }
            const double share = probe::DifferentShare(pictures[a].raster, pictures[b].raster);
            EXPECT_GT(share, 0.02) << pictures[a].name << " and " << pictures[b].name << ": " << share;
        }
    }
}

TEST(Art, CompassPointsNorthUpInRedWithItsLetters) {
    constexpr int size = 400;
    const Raster rose = PaintCompassRose(size);
    // With size 400 the centre is 200 and the compass points are sampled 80 pixels out. Rows count
    // downwards, so north is at y = 120 and south at y = 280.
    const int c = size / 2;
    // The other points are ink or its shaded grey, never red.
    const auto grey = [](const uint8_t* p) { return p[3] == 255 && std::max({p[0], p[1], p[2]}) < 140; };
    // The north point above the centre is red; the south point below it is not.
    EXPECT_TRUE(probe::Reddish(rose.Pixel(c, c - size / 5))) << probe::Describe(rose.Pixel(c, c - size / 5));
    for (const auto& [x, y] : {std::pair{c, c + size / 5}, std::pair{c + size / 5, c}, std::pair{c - size / 5, c}}) {
        EXPECT_TRUE(grey(rose.Pixel(x, y))) << x << ", " << y << ": " << probe::Describe(rose.Pixel(x, y));
    }
    // The letters: red ink near the top, dark ink near the right where E stands.
    const auto inBox = [&rose](auto test, int x0, int y0, int x1, int y1) {
        int count = 0;
        // The box is half open: x1 and y1 themselves are not read.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += test(rose.Pixel(x, y)) ? 1 : 0;
            }
        }
        return count;
    };
    // Both letter boxes hold 2000 pixels, so the thresholds ask for a few strokes of ink and not
    // for an exact glyph shape.
    EXPECT_GT(inBox(probe::Reddish, c - 20, 10, c + 20, 60), 50);
    EXPECT_GT(inBox(probe::Dark, size - 60, c - 20, size - 10, c + 20), 50);
}

TEST(Art, HandTouchesThePointTheMapViewAimsAt) {
    // Several sizes show that the tip scales with the picture instead of sitting at a fixed pixel.
    for (const int size : {128, 256, 512}) {
        SCOPED_TRACE(size);
        const Raster hand = PaintHandMarker(size);
        // Pixels per design unit. The cast avoids integer division, which would drop the fraction.
        const double unit = size / static_cast<double>(handDesignSize);
        // The tip constants are offsets from the picture's centre in design units. The upward one
        // is subtracted because y grows downwards.
        const double tipX = size / 2.0 + handTipRight * unit;
        const double tipY = size / 2.0 - handTipUp * unit;
        // Unit vector from the picture's centre towards the tip, in picture pixels (y down).
        const double length = std::hypot(handTipRight, handTipUp);
        const double dx = handTipRight / length;
        const double dy = -handTipUp / length;
        // Samples the line from the centre through the tip, at a distance in design units:
        // negative values lie back inside the hand, positive ones beyond the tip.
        const auto at = [&](double units) {
            return hand.Pixel(static_cast<int>(tipX + dx * units * unit), static_cast<int>(tipY + dy * units * unit));
        };
        // The three samples run outwards in order: white finger, dark outline, then nothing. A
        // hand drawn too short, too long or off this line fails at least one of them.
        EXPECT_TRUE(probe::Whiteish(at(-20.0))) << "finger " << probe::Describe(at(-20.0));
        EXPECT_TRUE(probe::Dark(at(3.0))) << "tip outline " << probe::Describe(at(3.0));
        EXPECT_TRUE(probe::Transparent(at(12.0))) << "beyond the tip " << probe::Describe(at(12.0));
        // The hand lies between the centre and the tip, so the far corner stays clear.
        EXPECT_TRUE(probe::Transparent(hand.Pixel(size / 8, size - size / 8)));
    }
}

TEST(Art, PositionMarkerIsARedDotInAWhiteRing) {
    constexpr int size = 64;
    const Raster marker = PaintPositionMarker(size);
    const int c = size / 2;
    EXPECT_TRUE(probe::Reddish(marker.Pixel(c, c))) << probe::Describe(marker.Pixel(c, c));
    // With c = 32 the offsets truncate to 22 and 28, so the white ring is read at x = 54 and the
    // dark rim at x = 4 on the other side.
    EXPECT_TRUE(probe::Whiteish(marker.Pixel(c + static_cast<int>(0.71 * c), c)));
    EXPECT_TRUE(probe::Dark(marker.Pixel(c - static_cast<int>(0.9 * c), c)));
    EXPECT_TRUE(probe::Transparent(marker.Pixel(1, 1)));
}

TEST(Art, CourseMarksCarryTheirGlyphsOnTheirColours) {
    constexpr int width = 530;
    constexpr int height = 192;
    const Raster locked = PaintLockedCourse(width, height);
    const Raster fast = PaintFastTimeMark(width, height);
    const auto grey = [](const uint8_t* p) {
        // The bytes promote to int before subtracting, so the difference can be negative and abs
        // works. Green is not tested.
        return p[3] == 255 && std::abs(p[0] - p[2]) < 20 && p[0] > 100 && p[0] < 160;
    };
    const auto gold = [](const uint8_t* p) { return p[3] == 255 && p[0] > 200 && p[1] > 140 && p[2] < 80; };
    // The background colour must cover more than a third of the picture, which is 33920 of 101760
    // pixels.
    EXPECT_GT(probe::Find(locked, grey).count, width * height / 3);
    EXPECT_GT(probe::Find(fast, gold).count, width * height / 3);
    // The padlock and the stopwatch are white and sit in the square at the right end, clear of a caption.
    const probe::Box padlock = probe::Find(locked, probe::Whiteish);
    const probe::Box stopwatch = probe::Find(fast, probe::Whiteish);
    // Fatal, because the centre and edges of a box found from only a few stray pixels would say
    // nothing about the glyph.
    ASSERT_GT(padlock.count, 500);
    ASSERT_GT(stopwatch.count, 500);
    // The right-hand square is as wide as the picture is high: it starts at 530 - 192 = 338 and
    // its centre is at 434. The checks on minX below keep white pixels out of everything left of
    // it.
    EXPECT_NEAR(padlock.CentreX(), width - height / 2.0, 8.0);
    EXPECT_NEAR(stopwatch.CentreX(), width - height / 2.0, 8.0);
    EXPECT_GT(padlock.minX, width - height);
    EXPECT_GT(stopwatch.minX, width - height);
}

TEST(Art, StartButtonReadsStartInWhiteOnGreen) {
    const Raster start = PaintStartButton(384, 144);
    const auto green = [](const uint8_t* p) { return p[3] == 255 && p[1] > 130 && p[0] < 90 && p[2] < 110; };
    EXPECT_GT(probe::Find(start, green).count, 384 * 144 / 3);
    const probe::Box text = probe::Find(start, probe::Whiteish);
    // Enough white must be found before the position and width of the text mean anything.
    ASSERT_GT(text.count, 1000);
    // 192 is half the button's width, so the caption has to be centred to within 6 pixels.
    EXPECT_NEAR(text.CentreX(), 192.0, 6.0);
    // Five capitals span most of the pill's width.
    EXPECT_GT(text.maxX - text.minX, 384 / 2);
}

}  // namespace
}  // namespace kite::content
