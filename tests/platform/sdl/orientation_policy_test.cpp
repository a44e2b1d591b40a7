/*
 * Checks how OrientationPolicy turns a scene's orientation calls into a window shape.
 * SetOrientation picks a fixed orientation or AutoRotation, and SetAutorotate allows or forbids
 * each of the four orientations. Wanted then takes the window's present shape and answers with the
 * one it should have. Under AutoRotation the present shape is kept if it is allowed and changed if
 * only the other one is.
 */
#include "platform/sdl/orientation_policy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kite::platform {
namespace {

using engine::ScreenOrientation;

// The five orientation settings a scene can carry, each as the calls it makes, and the shape a landscape and a
// portrait window end up with.
struct SetterCase {
    // Printed when a check fails, to tell which setting it was.
    std::string name;
    std::function<void(OrientationPolicy&)> apply;
    // What Wanted answers when the window is landscape at the time; the next field is the same for
    // a portrait window.
    WindowShape fromLandscape;
    WindowShape fromPortrait;
};

TEST(OrientationPolicyTest, TheScenesOrientationSettingsShapeTheWindow) {
    const std::vector<SetterCase> cases = {
        {"Any",
         [](OrientationPolicy& p) {
             // With all four orientations allowed either shape will do, so the window stays as it
             // is.
             p.SetOrientation(ScreenOrientation::AutoRotation);
             for (const ScreenOrientation o : {ScreenOrientation::PortraitUpsideDown, ScreenOrientation::Portrait,
                                               ScreenOrientation::LandscapeRight, ScreenOrientation::LandscapeLeft}) {
                 p.SetAutorotate(o, true);
             }
         },
         WindowShape::Landscape, WindowShape::Portrait},
        {"Portrait",
         [](OrientationPolicy& p) {
             p.SetOrientation(ScreenOrientation::Portrait);
             // Replaces the fixed orientation set just before, so from here on the permissions
             // decide. Both landscape ones are forbidden, so a landscape window has to turn.
             p.SetOrientation(ScreenOrientation::AutoRotation);
             p.SetAutorotate(ScreenOrientation::PortraitUpsideDown, true);
             p.SetAutorotate(ScreenOrientation::Portrait, true);
             p.SetAutorotate(ScreenOrientation::LandscapeRight, false);
             p.SetAutorotate(ScreenOrientation::LandscapeLeft, false);
         },
         WindowShape::Portrait, WindowShape::Portrait},
        {"PortraitFixed", [](OrientationPolicy& p) { p.SetOrientation(ScreenOrientation::Portrait); },
         WindowShape::Portrait, WindowShape::Portrait},
        {"Landscape",
         [](OrientationPolicy& p) {
             p.SetOrientation(ScreenOrientation::LandscapeLeft);
             // The mirror of the portrait setting: only the landscape pair is left allowed, so a
             // portrait window turns.
             p.SetOrientation(ScreenOrientation::AutoRotation);
             p.SetAutorotate(ScreenOrientation::PortraitUpsideDown, false);
             p.SetAutorotate(ScreenOrientation::Portrait, false);
             p.SetAutorotate(ScreenOrientation::LandscapeRight, true);
             p.SetAutorotate(ScreenOrientation::LandscapeLeft, true);
         },
         WindowShape::Landscape, WindowShape::Landscape},
        {"LandscapeFixed", [](OrientationPolicy& p) { p.SetOrientation(ScreenOrientation::LandscapeLeft); },
         WindowShape::Landscape, WindowShape::Landscape},
    };
    for (const SetterCase& c : cases) {
        // A new policy for each case, since permissions set by one would carry over into the next.
        OrientationPolicy policy;
        c.apply(policy);
        EXPECT_EQ(policy.Wanted(WindowShape::Landscape), c.fromLandscape) << c.name;
        EXPECT_EQ(policy.Wanted(WindowShape::Portrait), c.fromPortrait) << c.name;
    }
}

// With nothing allowed there is no shape to prefer, so Wanted hands back the one it was given.
TEST(OrientationPolicyTest, ForbiddingEveryOrientationLeavesTheWindowAlone) {
    OrientationPolicy policy;
    for (const ScreenOrientation o : {ScreenOrientation::PortraitUpsideDown, ScreenOrientation::Portrait,
                                      ScreenOrientation::LandscapeRight, ScreenOrientation::LandscapeLeft}) {
        policy.SetAutorotate(o, false);
    }
    EXPECT_EQ(policy.Wanted(WindowShape::Landscape), WindowShape::Landscape);
    EXPECT_EQ(policy.Wanted(WindowShape::Portrait), WindowShape::Portrait);
    // AutoRotation is not one of the four: it has no permission of its own.
    policy.SetAutorotate(ScreenOrientation::AutoRotation, true);
    EXPECT_FALSE(policy.AutorotateAllowed(ScreenOrientation::AutoRotation));
}

// Portrait needs a width strictly below the height: 799 by 800 is portrait, 800 by 800 is not.
TEST(OrientationPolicyTest, ASquareWindowCountsAsLandscape) {
    EXPECT_EQ(OrientationPolicy::ShapeOf(800, 800), WindowShape::Landscape);
    EXPECT_EQ(OrientationPolicy::ShapeOf(799, 800), WindowShape::Portrait);
}

}  // namespace
}  // namespace kite::platform
