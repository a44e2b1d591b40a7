/*
 * Checks how the run's map view is worked out and applied. Two tests feed tables of cases to the
 * free functions that turn a leg into an angle and a screen width into the marker's shift. The
 * last starts a run scene in the fixture and asks for a target that does not exist, then compares
 * the map and the hand with their state before the call.
 */
#include "game/run/map_view_update.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/fixtures/run_fixture.h"

namespace kite::game {
namespace {

TEST(MapViewUpdateTest, MapTurnsTheLegUpright) {
    struct Case {
        base::Vector3 leg;
        float turn;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, 0.0f},  {{-10.0f, 0.0f, 10.0f}, -45.0f}, {{10.0f, 0.0f, -10.0f}, 135.0f},
        {{10.0f, 5.0f, 0.0f}, 90.0f}, {{-10.0f, 0.0f, 0.0f}, -90.0f},  {{0.0f, 0.0f, -10.0f}, 180.0f},
        {{0.0f, 7.0f, 0.0f}, 0.0f},   {{0.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        // The expected turns equal atan2(x, z) in degrees, so height plays no part: {10, 5, 0}
        // gives 90, while {0, 7, 0} gives 0 just like the zero leg.
        const float turn = MapTurnForLeg(c.leg);
        EXPECT_NEAR(turn, c.turn, 1e-3f) << "leg (" << c.leg.x << ", " << c.leg.y << ", " << c.leg.z << ") turns "
                                         << turn;
    }
}

TEST(MapViewUpdateTest, MarkerShiftIsScaledToTheScreenInWholePixels) {
    struct Case {
        int width;
        int x;
        int y;
    };
    // The shifts are 110 and 80 pixels at width 1920, scaled by width and cut to whole pixels:
    // 1080 gives 61.875, so 61, and 17 gives less than one pixel, so 0.
    const Case cases[] = {{1920, 110, 80}, {1080, 61, 45}, {720, 41, 30}, {2400, 137, 100}, {0, 0, 0}, {17, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MarkerShiftX(c.width), c.x) << c.width;
        EXPECT_EQ(MarkerShiftY(c.width), c.y) << c.width;
    }
}

TEST(MapViewUpdateTest, MissingTargetLeavesTheMapAlone) {
    fixtures::RunFixture fixture;
    // The beginner course of a fresh install has five controls: there is no ninth.
    fixture.Start();
    engine::Transform& map = fixture.Object("MAP").GetTransform();
    engine::Transform& hand = fixture.Object("hand").GetTransform();
    // A turn other than 0 lets the check below tell an untouched map from one that was reset.
    map.SetEulerAngles({0.0f, 0.0f, 30.0f});
    const base::Vector3 handBefore = hand.Position();
    EXPECT_FALSE(
        UpdateMapView(fixture.Scene(), fixture.Platform().GetEngine().GetScreen(), {1.0f, 2.0f, 3.0f}, "KP_9(Clone)"));
    EXPECT_NEAR(fixture.MapTurn(), 30.0f, 1e-3f);
    EXPECT_EQ(hand.Position(), handBefore);
    EXPECT_TRUE(fixture.Platform().LogLines().Contains("\"KP_9(Clone)\" not found"));
}

}  // namespace
}  // namespace kite::game
