/*
 * Tests that device calls made by a script are recorded where a test can read them. ServicesUser
 * makes its calls while its object is being created, reaching the services through the engine. The
 * test then reads the same services through the platform. Whatever the script should find, such as
 * the Android setting, therefore has to be set before Start.
 */
#include "platform/headless/headless_services.h"

#include <gtest/gtest.h>

#include "engine/core/platform_services.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::platform {
namespace {

using engine::ScreenOrientation;

// Does what the game's scripts do with the device services when its scene starts.
class ServicesUser final : public engine::Behaviour {
public:
    void OnCreate() override {
        engine::PlatformServices& services = GetEngine().Platform();
        services.SetSleepTimeout(engine::SleepTimeout::NeverSleep);
        services.SetOrientation(ScreenOrientation::Portrait);
        services.SetOrientation(ScreenOrientation::AutoRotation);
        services.SetAutorotate(ScreenOrientation::LandscapeLeft, false);
        // Only one branch runs, so a test sees either a quit request or an opened address, never
        // both.
        if (services.IsAndroid()) {
            services.Quit();
        } else {
            services.OpenUrl("https://example.org/video");
        }
    }
};

class HeadlessServicesTest : public ::testing::Test {
protected:
    // Kept out of SetUp so that a test can change the services before the script runs.
    void Start() {
        platform.GetEngine().Scenes().Register(
            "s", [](engine::Scene& scene) { scene.CreateObject("User").AddComponent<ServicesUser>(); });
        ASSERT_TRUE(platform.Start("s"));
        platform.RunFrame();
    }
    HeadlessPlatform platform;
};

TEST_F(HeadlessServicesTest, ScriptsReachTheServicesThroughTheEngineAndEveryCallIsRecorded) {
    Start();
    const HeadlessServices& services = platform.Services();
    EXPECT_EQ(services.Sleep(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(services.Orientation(), ScreenOrientation::AutoRotation);
    EXPECT_FALSE(services.AutorotateAllowed(ScreenOrientation::LandscapeLeft));
    // The script never touches this direction, so it shows the default: turning to it is allowed.
    EXPECT_TRUE(services.AutorotateAllowed(ScreenOrientation::Portrait));
    // Calls are listed in the order made, including Portrait, which the next call replaced. The
    // sleep setting is not an orientation call and stays out.
    EXPECT_EQ(services.OrientationCalls(), (std::vector<std::string>{"orientation Portrait", "orientation AutoRotation",
                                                                     "autorotate LandscapeLeft off"}));
    EXPECT_EQ(services.OpenedUrls(), (std::vector<std::string>{"https://example.org/video"}));
    EXPECT_EQ(services.QuitRequests(), 0);
}

TEST_F(HeadlessServicesTest, ATestCanPlayTheGameAsOnAndroid) {
    platform.Services().SetAndroid(true);
    Start();
    // The request is only counted, and the test carries on after it.
    EXPECT_EQ(platform.Services().QuitRequests(), 1);
    EXPECT_TRUE(platform.Services().OpenedUrls().empty());
}

}  // namespace
}  // namespace kite::platform
