/*
 * Starts the run scene from different stored choices and checks how the course is set up: map
 * picture, symbol list, the places and headings of start, finish and runner, and the hidden
 * panels. Each test builds its own fixture and puts the choice in place before Start, because the
 * setup happens there. The order of the setup shows in the results: the course objects come before
 * the symbol and the panels after it, so a setup that stops at the symbol leaves the panels on
 * screen. GloballObj::znaks keeps its last list when the course is unknown.
 */
#include "game/run/kp_creat.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/fixtures/run_fixture.h"
#include "game/state/catalogue.h"

namespace kite::game {
namespace {

using base::Vector3;
using fixtures::RunFixture;
using fixtures::RunFixtureDef;

// A course of the scene itself, turned the way the second map's beginner course is.
const CourseTable turnedCourse = {
    {100.0f, 10.0f, 100.0f}, {0.0f, 225.3f, 0.0f},   {150.0f, 9.0f, 80.0f},  {0.0f, 219.5f, 0.0f},
    {101.0f, 9.5f, 98.0f},   {0.0f, -144.9f, 0.0f},  {120.0f, 9.0f, 140.0f}, {160.0f, 9.0f, 150.0f},
    {180.0f, 9.0f, 120.0f},  {170.0f, 9.0f, 100.0f}, {160.0f, 9.0f, 90.0f},  {150.0f, 9.0f, 80.0f},
};

// Compares each axis by itself, so a failure names both the object and the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what << " z";
}

float Heading(RunFixture& fixture, const char* name) {
    return fixture.Object(name).GetTransform().EulerAngles().y;
}

TEST(KpCreatTest, FreshInstallSetsUpTheBeginnerCourseOfTheFirstMap) {
    RunFixture fixture;
    // Both flags start out true, so the checks below show that the setup itself clears them.
    GloballObj::isVisL = true;
    GloballObj::isVisR = true;
    fixture.Start();

    EXPECT_EQ(fixture.PictureOf("MAP"), "map");
    EXPECT_EQ(GloballObj::znaks, &GloballObj::znaks1_0);
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z20");
    // Entries 0, 2 and 4 of a course table are the positions of start, finish and runner; entries
    // 1, 3 and 5 are their headings, as the turned course further down shows.
    ExpectNear(fixture.Object("Start(Clone)").GetTransform().Position(), GloballObj::dist0[0], "start");
    ExpectNear(fixture.Object("Finish(Clone)").GetTransform().Position(), GloballObj::dist0[2], "finish");
    EXPECT_NEAR(Heading(fixture, "Finish(Clone)"), 71.0f, 1e-3f);
    ExpectNear(fixture.Runner().GetTransform().Position(), GloballObj::dist0[4], "runner");
    EXPECT_FALSE(GloballObj::isVisL);
    EXPECT_FALSE(GloballObj::isVisR);
}

// A map still painting when the run scene starts does not hold the course up: the panel shows it once painted.
TEST(KpCreatTest, AMapStillPaintingShowsOnceItIsPainted) {
    RunFixture fixture;
    fixture.Resources().painting.insert("map");
    fixture.Start();
    EXPECT_TRUE(fixture.Has("Start(Clone)"));
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z20");
    fixture.Platform().RunFrames(3);
    EXPECT_EQ(fixture.PictureOf("MAP"), "");
    // Three frames pass without the picture, so it is the end of painting, not the passing of
    // time, that brings it up; one frame is then enough.
    fixture.Resources().FinishPainting("map");
    fixture.Platform().RunFrame();
    EXPECT_EQ(fixture.PictureOf("MAP"), "map");
}

TEST(KpCreatTest, HidesTheMapPanelAndRunButtonsOffScreen) {
    RunFixture fixture;
    fixture.Start();
    ExpectNear(fixture.Object("MapPanel").GetTransform().Position(),
               RunFixture::mapPanelPosition - Vector3(10000.0f, 0.0f, 0.0f), "map panel");
    const struct {
        const char* name;
        float y;
    } buttons[] = {{"reload", 420.0f}, {"pause", 260.0f}, {"menu", 100.0f}};
    // Only x moves, from 1780 to -8220; each button keeps its height.
    for (const auto& button : buttons) {
        ExpectNear(fixture.Object(button.name).GetTransform().Position(), {1780.0f - 10000.0f, button.y, 0.0f},
                   button.name);
    }
}

TEST(KpCreatTest, StoredCourseIsLookedUpWithTheMapsOwnDefaultDistance) {
    struct Case {
        const char* map;
        const char* dist;
        const char* picture;
        const SymbolList* symbols;
        bool placed;
    };
    // With no distance stored, each map supplies its own: Study map falls back to its beginner
    // course, Three swamps to the one with picture map2_1.
    const Case cases[] = {
        {"Study map", nullptr, "map", &GloballObj::znaks1_0, true},
        {"Study map", "Distance 1", "map1", &GloballObj::znaks1_1, true},
        {"Three swamps", nullptr, "map2_1", &GloballObj::znaks2_1, true},
        {"Riverside", "For beginer", "map4_b", &GloballObj::znaks4_b, true},
    };
    for (const Case& c : cases) {
        // A null dist must not reach the string sum, which is undefined for a null pointer.
        SCOPED_TRACE(std::string(c.map) + " / " + (c.dist != nullptr ? c.dist : "(none)"));
        RunFixture fixture;
        fixture.Prefs().SetString("Map", c.map);
        if (c.dist != nullptr) {
            fixture.Prefs().SetString("Dist", c.dist);
        }
        fixture.Start();
        EXPECT_EQ(fixture.PictureOf("MAP"), c.picture);
        EXPECT_EQ(GloballObj::znaks, c.symbols);
        EXPECT_EQ(fixture.Has("Start(Clone)"), c.placed);
        EXPECT_EQ(fixture.Has("Finish(Clone)"), c.placed);
        if (!c.placed) {
            EXPECT_TRUE(fixture.Platform().LogLines().Contains("course setup:"));
            // Nothing after the missing table is done, the panels included.
            ExpectNear(fixture.Object("MapPanel").GetTransform().Position(), RunFixture::mapPanelPosition, "panel");
        }
    }
}

TEST(KpCreatTest, UnknownCourseKeepsPictureSymbolsAndUsesTheScenesTable) {
    RunFixtureDef def;
    def.sceneTable = &turnedCourse;
    RunFixture fixture(def);
    fixture.Prefs().SetString("Map", "Study map");
    fixture.Prefs().SetString("Dist", "Distance 4");
    // The last course's symbols stay in force.
    GloballObj::znaks = &GloballObj::znaks1_1;
    fixture.Start();

    EXPECT_EQ(fixture.PictureOf("MAP"), "");
    EXPECT_EQ(GloballObj::znaks, &GloballObj::znaks1_1);
    // The start symbol is the first entry of the list in force, here z1 from the list set above;
    // the beginner list would have given z20.
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z1");
    EXPECT_TRUE(fixture.Platform().LogLines().Contains("no course \"Distance 4\" on \"Study map\""));
    ExpectNear(fixture.Object("Start(Clone)").GetTransform().Position(), turnedCourse[0], "start");
    ExpectNear(fixture.Runner().GetTransform().Position(), turnedCourse[4], "runner");
}

TEST(KpCreatTest, HeadingsTurnStartFinishRunnerAndCompass) {
    RunFixtureDef def;
    def.sceneTable = &turnedCourse;
    RunFixture fixture(def);
    fixture.Prefs().SetString("Map", "Moon");
    // An unknown map chooses no symbol list, so one is set by hand; without it the setup would
    // stop at the symbol, as the next test shows.
    GloballObj::znaks = &GloballObj::znaks2_0;
    fixture.Start();

    EXPECT_NEAR(Heading(fixture, "Start(Clone)"), 225.3f, 1e-3f);
    EXPECT_NEAR(Heading(fixture, "Finish(Clone)"), 219.5f, 1e-3f);
    // -144.9 degrees, read back in 0..360.
    EXPECT_NEAR(Heading(fixture, "Runner"), 215.1f, 1e-3f);
    // The compass turns about z by the same angle the runner turns about y.
    EXPECT_NEAR(fixture.Object("compass").GetTransform().EulerAngles().z, 215.1f, 1e-3f);
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z11");
}

TEST(KpCreatTest, EmptySymbolListStopsBeforeTheSymbolAndPanels) {
    RunFixtureDef def;
    def.sceneTable = &turnedCourse;
    RunFixture fixture(def);
    fixture.Prefs().SetString("Map", "Moon");
    fixture.Start();
    EXPECT_TRUE(fixture.Has("Start(Clone)"));
    EXPECT_EQ(fixture.PictureOf("znak"), "");
    EXPECT_TRUE(fixture.Platform().LogLines().Contains("no symbol list"));
    ExpectNear(fixture.Object("MapPanel").GetTransform().Position(), RunFixture::mapPanelPosition, "panel");
}

TEST(KpCreatTest, PictureNoPainterKnowsLeavesTheScenesPicture) {
    RunFixture fixture;
    fixture.Resources().unknown.insert("map");
    fixture.Start();
    // An unknown picture is only logged: the setup goes on to the symbol, unlike with an empty
    // symbol list.
    EXPECT_EQ(fixture.PictureOf("MAP"), "");
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z20");
    EXPECT_TRUE(fixture.Platform().LogLines().Contains("no picture \"map\""));
}

}  // namespace
}  // namespace kite::game
