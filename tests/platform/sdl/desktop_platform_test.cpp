// The desktop frame loop, run through Mesa's offscreen driver so it needs no display.
#include "platform/sdl/desktop_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/scene_catalog.h"
#include "base/log.h"
#include "engine/core/platform_services.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "platform/sdl/sdl_session.h"

namespace kite::platform {
namespace {

// Asks for a portrait screen when its scene starts, as a scene's orientation setting does.
class PortraitSetter final : public engine::Behaviour {
public:
    void OnCreate() override { GetEngine().Platform().SetOrientation(engine::ScreenOrientation::Portrait); }
};

// Counts the frames its scene runs.
class FrameCounter final : public engine::Behaviour {
public:
    explicit FrameCounter(int& frames) : frames_(frames) {}
    void OnFrame() override { ++frames_; }

private:
    // Refers to the test's own counter, so the count can be read once Run has returned.
    int& frames_;
};

class DesktopPlatformTest : public ::testing::Test {
protected:
    // SDL reads this variable when its video part starts, so it has to be set before a test calls
    // Create.
    DesktopPlatformTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    // Cleared again because SdlSessionTest below skips itself when the variable is set.
    ~DesktopPlatformTest() override { unsetenv("SDL_VIDEODRIVER"); }

    // Returns null on failure, with the reason already reported. EXPECT is used because gtest's
    // ASSERT macros cannot stand in a function that returns a value; each test therefore asserts
    // on the result itself before using it.
    std::unique_ptr<DesktopPlatform> Create(const DesktopDef& def) {
        std::string error;
        std::unique_ptr<DesktopPlatform> desktop = DesktopPlatform::Create(def, log, prefs, error);
        EXPECT_NE(desktop, nullptr) << error;
        if (desktop != nullptr) {
            // Makes the game's own scenes, such as "ui-test", known by name. Tests that need a
            // special scene register it after this and before Run.
            app::SceneCatalog::RegisterAll(desktop->GetEngine().Scenes());
        }
        return desktop;
    }

    // Handed to each desktop at creation. The desktops are locals of the test bodies, so they are
    // gone before these members are.
    base::Log log;
    engine::MemoryPrefStore prefs;
};

TEST_F(DesktopPlatformTest, PlaysTheGivenNumberOfFramesInAScreenThatFollowsTheWindow) {
    DesktopDef def;
    def.windowSize = {640, 360};
    def.maxFrames = 5;
    const std::unique_ptr<DesktopPlatform> desktop = Create(def);
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(desktop->Run("ui-test"));
    EXPECT_EQ(desktop->FramesRun(), 5);
    EXPECT_EQ(desktop->GetEngine().GetScreen().width, 640);
    EXPECT_EQ(desktop->GetEngine().GetScreen().height, 360);
}

TEST_F(DesktopPlatformTest, AnUnknownSceneIsRefused) {
    const std::unique_ptr<DesktopPlatform> desktop = Create(DesktopDef{});
    ASSERT_NE(desktop, nullptr);
    EXPECT_FALSE(desktop->Run("no such scene"));
}

// The event waits in SDL's queue until Run polls it, which is why it is pushed after Create has
// started SDL. The limit of 200 frames only ends the test if quitting fails; stopping in fewer
// than 5 shows that the key did it.
TEST_F(DesktopPlatformTest, TheBackKeyQuitsTheUiTestScene) {
    DesktopDef def;
    def.windowSize = {320, 240};
    def.maxFrames = 200;
    const std::unique_ptr<DesktopPlatform> desktop = Create(def);
    ASSERT_NE(desktop, nullptr);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&escape), 1);
    ASSERT_TRUE(desktop->Run("ui-test"));
    EXPECT_TRUE(desktop->Services().QuitRequested());
    EXPECT_LT(desktop->FramesRun(), 5);
}

TEST_F(DesktopPlatformTest, AFixedLandscapeScreenTurnsWhenTheSceneWantsPortrait) {
    DesktopDef def;
    // Setting a screen fixes the game's size whatever the window's. When the scene asks for
    // portrait, width and height change places: 480 x 270 becomes 270 x 480.
    def.screen = engine::Screen{480, 270};
    def.maxFrames = 3;
    const std::unique_ptr<DesktopPlatform> desktop = Create(def);
    ASSERT_NE(desktop, nullptr);
    desktop->GetEngine().Scenes().Register(
        "portrait", [](engine::Scene& scene) { scene.CreateObject("Orientation").AddComponent<PortraitSetter>(); });
    ASSERT_TRUE(desktop->Run("portrait"));
    EXPECT_EQ(desktop->GetEngine().GetScreen().width, 270);
    EXPECT_EQ(desktop->GetEngine().GetScreen().height, 480);
}

TEST_F(DesktopPlatformTest, AWindowTooSmallToDrawInPausesTheDrawingNotTheGame) {
    DesktopDef def;
    def.windowSize = {640, 360};
    def.maxFrames = 10;
    const std::unique_ptr<DesktopPlatform> desktop = Create(def);
    ASSERT_NE(desktop, nullptr);
    int frames = 0;
    desktop->GetEngine().Scenes().Register(
        "count", [&frames](engine::Scene& scene) { scene.CreateObject("Counter").AddComponent<FrameCounter>(frames); });
    // The platform's window is reached through the GL context that Create leaves current on this
    // thread.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1, 1);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    // Makes sure the window really shrank. If the driver had kept its size, the checks below would
    // pass without testing anything.
    ASSERT_EQ(drawableWidth, 1);
    ASSERT_EQ(drawableHeight, 1);
    ASSERT_TRUE(desktop->Run("count"));
    // Every one of the 10 frames reached the scene, though there was nothing to draw into.
    EXPECT_EQ(frames, 10);
    // The game keeps the last size it could be drawn at.
    EXPECT_EQ(desktop->GetEngine().GetScreen().width, 640);
    EXPECT_EQ(desktop->GetEngine().GetScreen().height, 360);
}

// Uses no fixture, since that would set the offscreen driver and a window could then be opened.
// The reason must fit on one line and say that there is no display.
TEST(SdlSessionTest, WithoutADisplayAWindowIsRefusedInOneLine) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
        std::getenv("SDL_VIDEODRIVER") != nullptr) {
        GTEST_SKIP() << "this machine has a display";
    }
    base::Log log;
    std::string error;
    EXPECT_EQ(SdlSession::Start(SdlSessionDef{}, log, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace kite::platform
