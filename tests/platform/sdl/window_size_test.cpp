/*
 * Checks how a requested window size is read from text, how it is shrunk to a desktop, and how the
 * game's screen is then placed in a drawable of another shape. The cases are mostly tables run
 * through a loop, with the wanted result beside each input. Parsing yields a size or a one-line
 * reason, fitting yields a size of the same shape, and the letterbox yields a viewport and maps
 * window points back to screen points.
 */
#include "platform/sdl/window_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/letterbox.h"

namespace kite::platform {
namespace {

TEST(WindowSizeTest, ParsesSizesAndPresets) {
    struct Case {
        std::string text;
        int width;
        int height;
    };
    // The separator may be x, X or *. 8192 is the largest side accepted; the refusal test holds
    // 8193 on either side.
    const std::vector<Case> cases = {
        {"1280x720", 1280, 720},    {"640X360", 640, 360},           {"1*1", 1, 1},
        {"phone", 1080, 1920},      {"phone-landscape", 1920, 1080}, {"phone-wide", 2400, 1080},
        {"phone-tall", 1080, 2400}, {"8192x8192", 8192, 8192},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<engine::Screen> size = WindowSize::Parse(c.text, error);
        // Stops the test here on a refusal, because the lines below read through the optional.
        ASSERT_TRUE(size.has_value()) << c.text << ": " << error;
        EXPECT_EQ(size->width, c.width) << c.text;
        EXPECT_EQ(size->height, c.height) << c.text;
    }
}

TEST(WindowSizeTest, RefusesWhatIsNotASizeWithAReason) {
    for (const std::string text : {"", "1280", "x720", "1280x", "0x720", "-5x10", "1280x720x2", "12.5x20", "big",
                                   "8193x100", "100x8193", "16384x16384", "99999999999x1", " 640x360"}) {
        // Declared anew for each text, so a reason left from the previous one cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(WindowSize::Parse(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
        // The reason has to stay on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << text;
    }
}

TEST(WindowSizeTest, BigSizesShrinkToTheDesktopKeepingTheirShape) {
    struct Case {
        engine::Screen wanted;
        engine::Screen desktop;
        engine::Screen fitted;
    };
    // 90 % of 1920x1040 is 1728x936, and the tighter side sets the scale. For 1080x1920 that is
    // 936 / 1920 = 0.4875, so the width is 526.5, rounded to 527. For 2400x1080 it is 1728 / 2400
    // = 0.72, so the height is 777.6, rounded to 778.
    const std::vector<Case> cases = {
        // A portrait phone on a full-HD desktop: 90 % of the height.
        {{1080, 1920}, {1920, 1040}, {527, 936}},
        {{2400, 1080}, {1920, 1040}, {1728, 778}},
        // Small enough already: never enlarged.
        {{1280, 720}, {1920, 1040}, {1280, 720}},
        // No desktop known: as asked.
        {{1080, 1920}, {0, 0}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        const engine::Screen fitted = WindowSize::FitInside(c.wanted, c.desktop);
        EXPECT_EQ(fitted.width, c.fitted.width) << c.wanted.width << "x" << c.wanted.height;
        EXPECT_EQ(fitted.height, c.fitted.height) << c.wanted.width << "x" << c.wanted.height;
    }
}

TEST(LetterboxTest, FitsTheScreenCentredWithBars) {
    struct Case {
        engine::Screen screen;
        engine::Screen drawable;
        engine::gles3::PixelRect viewport;
    };
    // 1080x1920 in 1000x1000 scales by 1000 / 1920, giving a width of 562.5, rounded to 563. The
    // 437 pixels left over are split into bars, and the odd one goes to the far side: x is 218,
    // not 219.
    const std::vector<Case> cases = {
        {{1280, 720}, {1280, 720}, {0, 0, 1280, 720}},
        {{1080, 1920}, {1000, 1000}, {218, 0, 563, 1000}},
        {{1920, 1080}, {1000, 1000}, {0, 218, 1000, 563}},
        {{1920, 1080}, {960, 540}, {0, 0, 960, 540}},
    };
    for (const Case& c : cases) {
        const engine::gles3::PixelRect viewport = Letterbox(c.screen, c.drawable).Viewport();
        EXPECT_EQ(viewport.x, c.viewport.x);
        EXPECT_EQ(viewport.y, c.viewport.y);
        EXPECT_EQ(viewport.width, c.viewport.width);
        EXPECT_EQ(viewport.height, c.viewport.height);
    }
    EXPECT_TRUE(Letterbox({1280, 720}, {1280, 720}).IsIdentity());
    // Same shape and no bars, yet not an identity, since points still have to be scaled by two.
    EXPECT_FALSE(Letterbox({1920, 1080}, {960, 540}).IsIdentity());
}

TEST(LetterboxTest, MapsWindowPointsOntoTheGamesScreen) {
    // Half-size window: every window pixel covers two of the game's.
    const Letterbox half({1920, 1080}, {960, 540});
    // Window points count y from the top and screen points from the bottom, so the window's lower
    // left corner, y = 540, is the screen's origin.
    EXPECT_EQ(half.ToScreen({0.0f, 540.0f}), (base::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(half.ToScreen({960.0f, 0.0f}), (base::Vector2{1920.0f, 1080.0f}));
    EXPECT_EQ(half.ToScreen({480.0f, 270.0f}), (base::Vector2{960.0f, 540.0f}));
}

}  // namespace
}  // namespace kite::platform
