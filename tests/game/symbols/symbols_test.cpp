// The symbol cards, the placing of the viewer and the demonstration runner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "game/fixtures/menu_fixture.h"
#include "game/state/globall_obj.h"
#include "game/symbols/plaer_accal_demo.h"
#include "game/symbols/symbol_view.h"

namespace kite::game {
namespace {

using base::Vector3;
using fixtures::MenuFixture;
using fixtures::MenuFixtureDef;

TEST(SymbolCardsTest, CardNamesGiveTheirSymbols) {
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(SymbolView::SymbolOfCard("View" + std::to_string(n)), n - 1) << n;
    }
    // Only the exact text "View" and a number from 1 to 21 counts. A leading zero, a different
    // letter case, a trailing space or no number at all gives no symbol.
    for (const char* name : {"View0", "View22", "View07", "view1", "View", "View1 ", "Card", ""}) {
        EXPECT_EQ(SymbolView::SymbolOfCard(name), std::nullopt) << name;
    }
}

TEST(SymbolCardsTest, EachCardStoresItsSymbolAndOpensTheDemonstrationThere) {
    for (int n = 1; n <= 21; ++n) {
        SCOPED_TRACE(n);
        // A new fixture for each card, because the release changes both the scene and the stored
        // preference.
        MenuFixture fixture;
        fixture.Start("Symbols");
        const std::string card = "View" + std::to_string(n);
        fixture.Press(card);
        // The scale has to be read between press and release, since the release opens another
        // scene.
        EXPECT_FLOAT_EQ(fixture.ScaleOf(card), 0.9f);
        fixture.Release(card);
        // Cards count from 1 and symbols from 0, so View1 stores 0. The fallback of -1 tells a
        // stored 0 from nothing stored.
        EXPECT_EQ(fixture.Prefs().GetInt("Symbol", -1), n - 1);
        EXPECT_EQ(fixture.SceneName(), "Demonstrate");
        // The viewer is placed when the scene's scripts start.
        fixture.Platform().RunFrame();
        EXPECT_EQ(fixture.Object("Runner").GetTransform().Position(), GloballObj::demo[static_cast<size_t>(n - 1)]);
    }
}

TEST(SymbolCardsTest, OtherNamesOpenTheDemonstrationAtTheStoredSymbol) {
    for (const char* card : {"View0", "View22", "View07", "Card"}) {
        SCOPED_TRACE(card);
        MenuFixture fixture;
        // Stored beforehand to show that a card without a symbol leaves the earlier choice
        // untouched and still opens the scene.
        fixture.Prefs().SetInt("Symbol", 5);
        fixture.Start("Symbols");
        fixture.Click(card);
        EXPECT_EQ(fixture.Prefs().GetInt("Symbol", -1), 5);
        EXPECT_EQ(fixture.SceneName(), "Demonstrate");
    }
}

TEST(StartDemoTest, ViewerStartsAtTheStoredSymbolsViewpoint) {
    struct Case {
        std::optional<int32_t> stored;
        std::optional<size_t> entry;
    };
    // With nothing stored the viewer goes to entry 0. The valid entries run from 0 to 20, so 21 is
    // the first value beyond the end; it, 99 and -1 leave the runner at the scene's own start and
    // write a log line.
    const Case cases[] = {{std::nullopt, 0}, {0, 0}, {6, 6}, {19, 19}, {20, 20}, {21, std::nullopt}, {99, std::nullopt},
                          {-1, std::nullopt}};
    for (const Case& c : cases) {
        // The -100 is only a label for the case with nothing stored, kept apart from the real case
        // of -1.
        SCOPED_TRACE(c.stored.value_or(-100));
        MenuFixture fixture;
        if (c.stored.has_value()) {
            fixture.Prefs().SetInt("Symbol", *c.stored);
        }
        fixture.Start("Demonstrate");
        const Vector3 expected = c.entry.has_value() ? GloballObj::demo[*c.entry] : fixture.Def().demoRunnerStart;
        EXPECT_EQ(fixture.Object("Runner").GetTransform().Position(), expected);
        EXPECT_EQ(fixture.LogLines().Contains("has no viewpoint"), !c.entry.has_value());
    }
}

class DemoRunnerTest : public ::testing::Test {
protected:
    // Preferences are written before the scene starts, because the scene's scripts take their
    // settings from them then. In these tests a control of 0 is tilt and 1 is the joystick.
    void Start(int32_t control, int32_t level = 0) {
        fixture.Prefs().SetInt("Control", control);
        fixture.Prefs().SetInt("Level", level);
        fixture.Start("Demonstrate");
        // Taken once the scene has started, so distances are measured from where the viewer was
        // placed.
        start = Position();
    }
    Vector3 Position() { return fixture.Object("Runner").GetComponent<engine::Rigidbody>()->Position(); }
    float Heading() { return fixture.Object("Runner").GetTransform().EulerAngles().y; }
    PlaerAccalDemo& Runner() { return *fixture.Object("Runner").GetComponent<PlaerAccalDemo>(); }
    // Holds the joystick at full forward.
    void HoldStickForward() { fixture.Platform().PointerDown({200.0f, 650.0f}); }

    // GoogleTest makes a new test object for each test, so preferences and scenes do not carry
    // over from one to the next.
    MenuFixture fixture;
    Vector3 start;
};

TEST_F(DemoRunnerTest, TuningComesFromTheSliders) {
    fixture.Prefs().SetFloat("angleSpeedMax", 0.5f);
    fixture.Prefs().SetFloat("angleStop", 0.5f);
    fixture.Prefs().SetFloat("rotSpeed", 0.2f);
    Start(0);
    // The slider at 0.5 gives about -0.389 for full speed, and the next line about -0.917 for
    // standing still. The speed grows as the tilt reading goes from the second value to the first.
    EXPECT_FLOAT_EQ(Runner().AngleMax(), 0.5f * -7.0f / 9.0f);
    EXPECT_FLOAT_EQ(Runner().AnglStop(), -82.5f / 90.0f);
    EXPECT_FLOAT_EQ(Runner().SpeedR(), 60.0f);
    EXPECT_EQ(fixture.Platform().Services().Sleep(), engine::SleepTimeout::NeverSleep);
}

TEST_F(DemoRunnerTest, FreshInstallationTuning) {
    Start(0);
    // With no sliders stored the limits are about -0.156 and -0.967, and turning is 150 degrees a
    // second. The tilt tests below run with these values.
    EXPECT_FLOAT_EQ(Runner().AngleMax(), 0.2f * -7.0f / 9.0f);
    EXPECT_FLOAT_EQ(Runner().AnglStop(), -87.0f / 90.0f);
    EXPECT_FLOAT_EQ(Runner().SpeedR(), 150.0f);
}

TEST_F(DemoRunnerTest, TiltModeWaitsForTheWakingTiltAndIgnoresTheBackKeyUntilThen) {
    Start(0);
    EXPECT_FALSE(fixture.Object("Joystick").ActiveSelf());
    fixture.Platform().SetAccelerometer({0.3f, -0.2f, -1.0f});
    fixture.Platform().RunFrames(20);
    // Back is pressed while the runner still waits, and the scene must stay open.
    fixture.Back();
    EXPECT_FALSE(Runner().IsBegin());
    EXPECT_EQ(Position(), start);
    EXPECT_EQ(Heading(), 0.0f);
    EXPECT_EQ(fixture.SceneName(), "Demonstrate");

    // More than 0.3 from the reading when the scene opened.
    fixture.Platform().SetAccelerometer({0.0f, -0.5f, -1.0f});
    // This frame only has to wake the runner; the distance is built up in the 50 frames after it.
    fixture.Platform().RunFrame();
    EXPECT_TRUE(Runner().IsBegin());
    fixture.Platform().RunFrames(50);
    // The share of full speed is how far the reading lies between the two limits: (-0.5 + 0.967) /
    // (-0.156 + 0.967) is about 0.575. Fifty frames of 0.02 s make one second, so at 10 metres a
    // second the runner covers about 5.75 metres. The tolerance of 0.3 is a little more than one
    // frame at full speed.
    const float throttle = (-0.5f - Runner().AnglStop()) / (Runner().AngleMax() - Runner().AnglStop());
    EXPECT_NEAR(Position().z - start.z, 10.0f * throttle, 0.3f);
    EXPECT_NEAR(Position().x, start.x, 1e-3f);

    fixture.Back();
    EXPECT_EQ(fixture.SceneName(), "menu");
}

TEST_F(DemoRunnerTest, TiltTurnsTheRunnerAndTheCompass) {
    Start(0);
    // The reading of -0.96 is far enough from the opening one to wake the runner but lies just
    // above the standstill limit of -0.967, so it hardly walks while it turns.
    fixture.Platform().SetAccelerometer({0.2f, -0.96f, -1.0f});
    fixture.Platform().RunFrame();
    // Turning is counted from the frame after the waking one: 10 frames of 0.02 s at 30 degrees a
    // second give 6 degrees.
    fixture.Platform().RunFrames(10);
    // 0.2 of sideways tilt turns 0.2 * 150 degrees a second.
    EXPECT_NEAR(Heading(), 10 * 0.02f * 0.2f * 150.0f, 1e-3f);
    EXPECT_NEAR(fixture.Object("compass").GetTransform().EulerAngles().z, Heading(), 1e-3f);
}

TEST_F(DemoRunnerTest, JoystickModeSteersFromTheFirstFrameAndKeepsTheJoystickShown) {
    Start(1);
    EXPECT_TRUE(fixture.Object("Joystick").ActiveSelf());
    // No frame has been run since Start, so the joystick mode needs no waking movement.
    EXPECT_TRUE(Runner().IsBegin());
    HoldStickForward();
    // 51 frames last 1.02 s, or 10.2 metres at full speed, which is within the tolerance around
    // 10.
    fixture.Platform().RunFrames(51);
    EXPECT_NEAR(Position().z - start.z, 10.0f, 0.3f);
    fixture.Back();
    EXPECT_EQ(fixture.SceneName(), "menu");
}

TEST_F(DemoRunnerTest, EliteLevelMovesAsFastAsBeginner) {
    float distance[2] = {0.0f, 0.0f};
    for (const int32_t level : {0, 2}) {
        // Each level gets its own fixture, so both runs begin from the same state and differ only
        // in the stored level.
        MenuFixture run;
        run.Prefs().SetInt("Control", 1);
        run.Prefs().SetInt("Level", level);
        run.Start("Demonstrate");
        const Vector3 from = run.Object("Runner").GetComponent<engine::Rigidbody>()->Position();
        run.Platform().PointerDown({200.0f, 650.0f});
        run.Platform().RunFrames(30);
        // Levels 0 and 2 become the indexes 0 and 1.
        distance[level / 2] = run.Object("Runner").GetComponent<engine::Rigidbody>()->Position().z - from.z;
    }
    // Rules out the case where both runs stand still and would be equal for that reason.
    EXPECT_GT(distance[0], 1.0f);
    // Compared without a tolerance: if the level has no effect, both runs do the same arithmetic
    // and end on the same value.
    EXPECT_EQ(distance[0], distance[1]);
}

TEST_F(DemoRunnerTest, ArrowKeysWalkAndTurn) {
    Start(1);
    fixture.Platform().SetKey(engine::Key::RightArrow, true);
    fixture.Platform().RunFrames(5);
    // Released before walking, so the heading stays at 12 degrees, five frames of 2.4, for the
    // rest of the test.
    fixture.Platform().SetKey(engine::Key::RightArrow, false);
    // Two degrees a frame at 60 frames a second: 2.4 in each frame of 0.02 s.
    EXPECT_NEAR(Heading(), 12.0f, 1e-3f);
    fixture.Platform().SetKey(engine::Key::UpArrow, true);
    fixture.Platform().RunFrames(51);
    // The sine and cosine take radians. Heading is measured from z towards x, so 10 metres at 12
    // degrees split into about 2.08 along x and 9.78 along z.
    const float heading = 12.0f * 3.14159265f / 180.0f;
    EXPECT_NEAR(Position().x - start.x, 10.0f * std::sin(heading), 0.3f);
    EXPECT_NEAR(Position().z - start.z, 10.0f * std::cos(heading), 0.3f);
}

TEST_F(DemoRunnerTest, BadSensorReadingsNeitherWakeNorMove) {
    Start(0);
    // A NaN spreads through any sum it enters, so a single reading let through to the movement
    // could spoil the position for good. The reading must be dropped, with a log line, and the
    // runner must stay asleep.
    fixture.Platform().SetAccelerometer({std::nanf(""), std::nanf(""), -1.0f});
    fixture.Platform().RunFrames(10);
    EXPECT_FALSE(Runner().IsBegin());
    EXPECT_EQ(Position(), start);
    EXPECT_TRUE(fixture.LogLines().Contains("not a number"));
}

}  // namespace
}  // namespace kite::game
