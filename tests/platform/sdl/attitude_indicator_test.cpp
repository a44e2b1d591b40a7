#include "platform/sdl/attitude_indicator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/log.h"
#include "base/vector2.h"

namespace kite::platform {
namespace {

// Where the side view's phone (the bright white of the left half) is inked.
struct Extent {
    int minX = 1 << 20;
    int maxX = -1;
    int minY = 1 << 20;
    int maxY = -1;
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
};

Extent SidePhone(const engine::Picture& picture) {
    Extent extent;
    // Above the reading along the bottom, left of the front view.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < picture.width / 2; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + x) * 4u];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200 && p[3] > 200) {
                extent.minX = std::min(extent.minX, x);
                extent.maxX = std::max(extent.maxX, x);
                extent.minY = std::min(extent.minY, y);
                extent.maxY = std::max(extent.maxY, y);
            }
        }
    }
    return extent;
}

class AttitudeIndicatorTest : public ::testing::Test {
protected:
    base::Log log;
    AttitudeIndicator indicator{log};
};

TEST_F(AttitudeIndicatorTest, StandsInTheBottomRightCornerAndShrinksOnSmallScreens) {
    struct Case {
        engine::Screen screen;
        float scale;
    };
    for (const Case& c :
         {Case{{1280, 720}, 1.0f}, Case{{1080, 1920}, 1.0f}, Case{{540, 960}, 0.75f}, Case{{320, 240}, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        const engine::gles3::PlatformPicture shown = indicator.Show({}, c.screen);
        ASSERT_NE(shown.picture, nullptr);
        EXPECT_EQ(shown.picture->width, content::phoneAttitudeWidth);
        EXPECT_EQ(shown.picture->height, content::phoneAttitudeHeight);
        EXPECT_FLOAT_EQ(shown.width, content::phoneAttitudeWidth * c.scale);
        EXPECT_FLOAT_EQ(shown.height, content::phoneAttitudeHeight * c.scale);
        // A margin from the right and the bottom edge.
        EXPECT_FLOAT_EQ(shown.x + shown.width, static_cast<float>(c.screen.width) - 12.0f);
        EXPECT_FLOAT_EQ(shown.y, 12.0f);
    }
}

// Where buttons and words stand, the indicator moves out of their way: the other corners first, then the middles of
// the sides, and where everything is taken, the place it covers least.
TEST_F(AttitudeIndicatorTest, KeepsClearOfTheScreensButtons) {
    const engine::Screen screen{1080, 1920};
    const float w = content::phoneAttitudeWidth;
    const float h = content::phoneAttitudeHeight;
    const float right = 1080.0f - 12.0f - w;
    const float top = 1920.0f - 12.0f - h;
    const engine::Rect leave{900.0f, 30.0f, 140.0f, 140.0f};
    const engine::Rect stick{40.0f, 40.0f, 300.0f, 300.0f};
    const engine::Rect clock{30.0f, 1800.0f, 260.0f, 90.0f};
    const engine::Rect compass{840.0f, 1680.0f, 210.0f, 210.0f};
    const engine::Rect farAway{500.0f, 900.0f, 10.0f, 10.0f};
    struct Case {
        const char* what;
        std::vector<engine::Rect> keepClear;
        base::Vector2 at;
    };
    for (const Case& c : {
             Case{"nothing shown", {}, {right, 12.0f}},
             Case{"nothing near", {farAway}, {right, 12.0f}},
             Case{"the leave button", {leave}, {12.0f, 12.0f}},
             Case{"leave button and stick", {leave, stick}, {12.0f, top}},
             Case{"and the clock", {leave, stick, clock}, {right, top}},
             Case{"and the compass", {leave, stick, clock, compass}, {right, (1920.0f - h) * 0.5f}},
             // Every place covered: the least covered, the top-left corner under a sliver of the clock.
             Case{"everywhere",
                  {leave,
                   stick,
                   compass,
                   {30.0f, 1870.0f, 50.0f, 10.0f},
                   {1000.0f, 800.0f, 80.0f, 400.0f},
                   {0.0f, 800.0f, 80.0f, 400.0f}},
                  {12.0f, top}},
         }) {
        SCOPED_TRACE(c.what);
        const engine::gles3::PlatformPicture shown = indicator.Show({}, screen, c.keepClear);
        EXPECT_FLOAT_EQ(shown.x, c.at.x);
        EXPECT_FLOAT_EQ(shown.y, c.at.y);
        EXPECT_FLOAT_EQ(shown.width, w);
    }
}

TEST_F(AttitudeIndicatorTest, PaintsAgainOnlyWhenTheReadingItShowsChanges) {
    const engine::Screen screen{1280, 720};
    const content::PhoneAttitude upright{0.0f, 0.0f, {0.0f, -1.0f, 0.0f}};
    const engine::PictureRef first = indicator.Show(upright, screen).picture;
    // Less than half a degree and half a hundredth of gravity away: the same picture.
    const content::PhoneAttitude nearly{0.3f, -0.2f, {0.004f, -0.998f, 0.0f}};
    EXPECT_EQ(indicator.Show(nearly, screen).picture, first);
    for (const content::PhoneAttitude& moved : {content::PhoneAttitude{2.0f, 0.0f, {0.0f, -1.0f, 0.0f}},
                                                content::PhoneAttitude{0.0f, 3.0f, {0.0f, -1.0f, 0.0f}},
                                                content::PhoneAttitude{0.0f, 0.0f, {0.05f, -1.0f, 0.0f}}}) {
        const engine::PictureRef before = indicator.Show(upright, screen).picture;
        EXPECT_NE(indicator.Show(moved, screen).picture, before);
    }
}

TEST_F(AttitudeIndicatorTest, TheSideViewLeansBackWithTheForwardTilt) {
    const engine::Screen screen{1280, 720};
    const Extent upright = SidePhone(*indicator.Show({0.0f, 0.0f, {0.0f, -1.0f, 0.0f}}, screen).picture);
    const Extent flat = SidePhone(*indicator.Show({90.0f, 0.0f, {0.0f, 0.0f, -1.0f}}, screen).picture);
    ASSERT_GE(upright.maxX, 0);
    ASSERT_GE(flat.maxX, 0);
    // Upright it stands tall and narrow, lying flat it is wide and low.
    EXPECT_GT(upright.Height(), 2 * upright.Width());
    EXPECT_GT(flat.Width(), 2 * flat.Height());
}

}  // namespace
}  // namespace kite::platform
