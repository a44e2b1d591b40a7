/*
 * Tests the platform that runs the engine without a window, frame by frame. A test registers a
 * scene, calls Start and then runs frames by number, by seconds or until a condition holds. Input
 * given between frames is seen by scripts in the next one, and log lines are kept for checking.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace kite::platform {
namespace {

// Logs the frame number whenever the back key goes down.
class BackKeyLogger final : public engine::Behaviour {
public:
    void OnFrame() override {
        // Counted before the key is checked, so the first frame is number 1.
        ++frame_;
        if (Input().GetKeyDown(engine::Key::Escape)) {
            Log().Write("back in frame " + std::to_string(frame_));
        }
    }

private:
    int frame_ = 0;
};

TEST(HeadlessPlatformTest, ScriptedInputReachesScriptsAndTheLogIsKept) {
    HeadlessPlatform platform;
    platform.GetEngine().Scenes().Register(
        "menu", [](engine::Scene& scene) { scene.CreateObject("Quit").AddComponent<BackKeyLogger>(); });
    ASSERT_TRUE(platform.Start("menu"));
    platform.RunFrames(3);
    // Three frames have run, so the tap is seen in the fourth.
    platform.TapKey(engine::Key::Escape);
    platform.RunFrame();
    EXPECT_EQ(platform.LogLines().Lines(), (std::vector<std::string>{"back in frame 4"}));
}

TEST(HeadlessPlatformTest, SecondsRunWholeFramesAtTheFixedFrameTime) {
    HeadlessPlatform platform(HeadlessDef{0.02f, {}, false});
    platform.GetEngine().Scenes().Register("s", [](engine::Scene&) {});
    ASSERT_TRUE(platform.Start("s"));
    // 1 s at 0.02 s a frame is 50 frames, or 50 times 20000 microseconds on the clock.
    platform.RunSeconds(1.0f);
    EXPECT_EQ(platform.FramesRun(), 50);
    EXPECT_EQ(platform.GetEngine().Clock().TimeMicros(), 1000000);
    int frames = 0;
    // The condition is checked after each frame and holds at the seventh, short of the limit of
    // 10. The next call uses up its 3 frames and returns false: 50 + 7 + 3 = 60.
    EXPECT_TRUE(platform.RunUntil([&] { return ++frames == 7; }, 10));
    EXPECT_FALSE(platform.RunUntil([] { return false; }, 3));
    EXPECT_EQ(platform.FramesRun(), 60);
}

TEST(HeadlessPlatformTest, BadFrameTimeFallsBackWithALogLine) {
    HeadlessPlatform platform(HeadlessDef{-1.0f, {}, false});
    EXPECT_EQ(platform.FrameTime(), 0.02f);
    EXPECT_TRUE(platform.LogLines().Contains("not a positive number"));
}

}  // namespace
}  // namespace kite::platform
