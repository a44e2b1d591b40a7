/*
 * Checks that ScaleMap replaces an object's scale with the screen's width and height divided by
 * the length of that vector, and z with 1. A 0 by 0 screen has no such direction, so there the old
 * scale must survive and a log line must appear.
 */
#include "game/runscreen/scale_map.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

struct ScaleCase {
    engine::Screen screen;
    base::Vector3 scale;
};

class ScaleMapTest : public ::testing::TestWithParam<ScaleCase> {};

// The caller owns the platform, so it can still read the log after the scale is returned.
base::Vector3 ScaleOnScreen(platform::HeadlessPlatform& platform) {
    platform.GetEngine().Scenes().Register("Study map", [](engine::Scene& scene) {
        engine::GameObject& map = scene.CreateObject("MAP");
        // Three different values, none of them 1, so an untouched scale cannot be mistaken for a
        // computed one.
        map.GetTransform().SetLocalScale({2.0f, 3.0f, 4.0f});
        map.AddComponent<ScaleMap>();
    });
    platform.Start("Study map");
    platform.RunFrame();
    return platform.GetEngine().Scenes().ActiveScene()->Find("MAP")->GetTransform().LocalScale();
}

TEST_P(ScaleMapTest, ScalesToTheScreenSizeAsAUnitVector) {
    platform::HeadlessPlatform platform(platform::HeadlessDef{0.02f, GetParam().screen, false});
    const base::Vector3 scale = ScaleOnScreen(platform);
    const base::Vector3 expected = GetParam().scale;
    // The expected values are rounded to four decimals, hence the tolerance; z is set rather than
    // computed and must match exactly.
    EXPECT_NEAR(scale.x, expected.x, 5e-4f) << "scale.x " << scale.x;
    EXPECT_NEAR(scale.y, expected.y, 5e-4f) << "scale.y " << scale.y;
    EXPECT_EQ(scale.z, 1.0f);
}

// For 1920 by 1080 the length is about 2202.9, giving 0.8716 and 0.4903. The 1 by 0 case shows
// that one zero side is still a valid size.
INSTANTIATE_TEST_SUITE_P(Screens, ScaleMapTest,
                         ::testing::Values(ScaleCase{{1920, 1080}, {0.8716f, 0.4903f, 1.0f}},
                                           ScaleCase{{1080, 1920}, {0.4903f, 0.8716f, 1.0f}},
                                           ScaleCase{{1000, 1000}, {0.7071f, 0.7071f, 1.0f}},
                                           ScaleCase{{1, 0}, {1.0f, 0.0f, 1.0f}}));

TEST(ScaleMapEmptyScreenTest, AScreenWithNoSizeKeepsTheScaleAndSaysSo) {
    platform::HeadlessPlatform platform(platform::HeadlessDef{0.02f, {0, 0}, false});
    EXPECT_EQ(ScaleOnScreen(platform), (base::Vector3{2.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(platform.LogLines().Contains("ScaleMap: screen 0x0 has no aspect"));
}

}  // namespace
}  // namespace kite::game
