/*
 * Checks what happens when a run scene starts: which course and order list are chosen from the
 * stored preferences, where the controls are spawned, which shared state is reset and how the map
 * is turned and marked. Preferences and GloballObj statics are set after the fixture is built and
 * before its Start(), since the start reads them. Results are then read from the spawned objects,
 * the start script, the statics and the log. Some tests hand the fixture a course table of their
 * own to get a known first leg.
 */
#include "game/run/start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/fixtures/run_fixture.h"
#include "game/run/map_view_update.h"

namespace kite::game {
namespace {

using base::Vector3;
using fixtures::RunFixture;
using fixtures::RunFixtureDef;

// A beginner-sized course of the scene itself whose first control lies on a given leg from the start.
CourseTable CourseWithFirstLeg(Vector3 leg) {
    const Vector3 startPosition{200.0f, 10.0f, 200.0f};
    // Six entries come before the controls, with the start at index 0. The first control therefore
    // lands at index 6, and control i in general at i + 5.
    CourseTable table = {startPosition, {}, {150.0f, 9.0f, 80.0f}, {}, {201.0f, 9.5f, 198.0f}, {}};
    table.push_back(startPosition + leg);
    // Adds four more controls at x 120, 140, 160 and 180, which makes five with the one on the
    // leg.
    for (int i = 1; i < 5; ++i) {
        table.push_back({100.0f + 20.0f * static_cast<float>(i), 9.0f, 300.0f});
    }
    // The last entry repeats entry 2 and brings the table to twelve entries.
    table.push_back(table[2]);
    return table;
}

// Euler angles that read back as no turn at all, allowing for 360 and rounding.
void ExpectUpright(Vector3 euler) {
    for (float angle : {euler.x, euler.y, euler.z}) {
        // The remainder is taken to the nearest multiple of 360, so 359.9999 becomes about -0.0001
        // and passes just as 0.0001 does.
        EXPECT_NEAR(std::remainder(angle, 360.0f), 0.0f, 1e-3f) << angle;
    }
}

// The script sits on the spawned copy of the start, so this can be called only after the scene has
// spawned it.
start& StartScript(RunFixture& fixture) {
    auto* script = fixture.Object("Start(Clone)").GetComponent<start>();
    EXPECT_NE(script, nullptr);
    return *script;
}

TEST(StartTest, RankPicksTheControlOrderList) {
    struct Case {
        int32_t rang;
        bool stored;
        bool beginnerList;
    };
    // Rank 0 and an absent key give the beginner list. The other ranks tried, including the
    // negative one, give the full list.
    const Case cases[] = {{0, false, true}, {0, true, true}, {3, true, false}, {9, true, false}, {-1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(c.rang) : "absent");
        RunFixture fixture;
        if (c.stored) {
            fixture.Prefs().SetInt("Rang", c.rang);
        }
        fixture.Start();
        EXPECT_EQ(StartScript(fixture).dst, c.beginnerList ? GloballObj::dst1 : GloballObj::dist);
        // The stored course is the five-control beginner course: a full list does not fit it.
        EXPECT_EQ(fixture.Platform().LogLines().Contains("expects 10 controls but the course has 5"), !c.beginnerList);
    }
}

TEST(StartTest, SpawnsOneCopyPerControlAtItsCataloguePosition) {
    struct Case {
        const char* dist;
        const CourseTable* table;
        int controls;
    };
    const Case cases[] = {{"For beginer", &GloballObj::dist0, 5}, {"Distance 1", &GloballObj::dist1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        RunFixture fixture;
        fixture.Prefs().SetString("Dist", c.dist);
        fixture.Start();
        // The loop goes to ten for both courses, so the short one also proves that KP_6 to KP_10
        // were not spawned.
        for (int i = 1; i <= 10; ++i) {
            const std::string name = "KP_" + std::to_string(i) + "(Clone)";
            ASSERT_EQ(fixture.Has(name), i <= c.controls) << name;
            if (i <= c.controls) {
                const Vector3 at = fixture.Object(name).GetTransform().Position();
                // Controls follow six leading entries in the table: KP_1 is at index 6 and KP_10
                // at index 15.
                EXPECT_EQ(at, (*c.table)[static_cast<size_t>(i + 5)]) << name;
            }
        }
        EXPECT_EQ(StartScript(fixture).dist, c.table);
        EXPECT_EQ(StartScript(fixture).ctrTime, 1200.0f);
        EXPECT_EQ(GloballObj::ctrTime, 1200.0f);
    }
}

TEST(StartTest, ResetsTheSpeedZonesButNotTheSpeedFactor) {
    RunFixture fixture;
    // These leftovers of an earlier run are planted just before the start, so the empty lists and
    // zeros below can come only from the start itself.
    GloballObj::listSpeedInd = {3, 4};
    GloballObj::listSpeedK = {0.6f, 0.4f};
    GloballObj::KeySpeed = 5;
    GloballObj::isMain = true;
    GloballObj::KSpeed = 0.6f;
    fixture.Start();
    EXPECT_TRUE(GloballObj::listSpeedInd.empty());
    EXPECT_TRUE(GloballObj::listSpeedK.empty());
    EXPECT_EQ(GloballObj::KeySpeed, 0);
    EXPECT_FALSE(GloballObj::isMain);
    // The factor planted above survives, unlike the zone lists and the key.
    EXPECT_EQ(GloballObj::KSpeed, 0.6f);
}

TEST(StartTest, TimeLimitOfRiversidesBeginnerCourseIsItsDistanceOnes) {
    RunFixture fixture;
    fixture.Prefs().SetString("Map", "Riverside");
    fixture.Prefs().SetString("Dist", "For beginer");
    // A value that no limit would have shows up if the spawned start fails to write the limit.
    GloballObj::ctrTime = -5.0f;
    // Riverside's tables wait for their terrain, so this scene places the start from its own table.
    const CourseTable table = CourseWithFirstLeg({0.0f, 0.0f, 10.0f});
    fixture.Start();
    fixture.Scene().Spawn(fixture.StartTemplate(), table[0], base::Quaternion::Identity());
    // One frame passes before the limit is read, so that the copy spawned by hand gets to run its
    // script.
    fixture.Platform().RunFrame();
    EXPECT_EQ(GloballObj::ctrTime, static_cast<float>(GloballObj::timeD1_4));
}

TEST(StartTest, StoredNamesOfNoCourseRunTheCoursePlayFallsBackTo) {
    struct Case {
        const char* map;
        const char* dist;
        const CourseTable* table;
        const char* mapPicture;
        const char* logLine;
    };
    // The two names fall back separately. In the first row the map is unknown but Distance 1 is
    // still honoured, giving dist1; in the second the distance is unknown but the map is kept,
    // giving dist3_1 and its picture.
    const Case cases[] = {
        {"/tmp/x", "Distance 1", &GloballObj::dist1, "map1", "Map \"/tmp/x\" is no map of the game"},
        {"Three hills", "Distance 9", &GloballObj::dist3_1, "map3_1", "Dist \"Distance 9\" is no distance"},
        {"../../etc/passwd", "", &GloballObj::dist0, "map", "Map \"../../etc/passwd\" is no map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        RunFixture fixture;
        fixture.Prefs().SetString("Map", c.map);
        fixture.Prefs().SetString("Dist", c.dist);
        fixture.Start();
        EXPECT_EQ(StartScript(fixture).dist, c.table);
        EXPECT_EQ(fixture.PictureOf("MAP"), c.mapPicture);
        EXPECT_TRUE(fixture.Has("KP_1(Clone)"));
        EXPECT_TRUE(fixture.Platform().LogLines().Contains(c.logLine));
    }
}

TEST(StartTest, UnknownCourseKeepsTheScenesTableAndTimeLimit) {
    const CourseTable table = CourseWithFirstLeg({0.0f, 0.0f, 10.0f});
    RunFixtureDef def;
    // The scene keeps the address of this table, as the comparison with &table below shows, so the
    // table is declared before the fixture and outlives it.
    def.sceneTable = &table;
    RunFixture fixture(def);
    fixture.Prefs().SetString("Map", "Moon");
    GloballObj::znaks = &GloballObj::znaks1_0;
    // The planted 77 must give way to the scene's own value of 0, which shows that the limit is
    // written even for an unknown course.
    GloballObj::ctrTime = 77.0f;
    fixture.Start();
    // The scene's start carries the same table and no time limit.
    ASSERT_TRUE(fixture.Has("KP_5(Clone)"));
    EXPECT_FALSE(fixture.Has("KP_6(Clone)"));
    // Index 6 is the first control, here 10 units along z from the start.
    EXPECT_EQ(fixture.Object("KP_1(Clone)").GetTransform().Position(), table[6]);
    EXPECT_EQ(StartScript(fixture).dist, &table);
    EXPECT_EQ(GloballObj::ctrTime, 0.0f);
    EXPECT_TRUE(fixture.Platform().LogLines().Contains("start: no course \"Distance 1\" on \"Moon\""));
}

TEST(StartTest, MapTurnsTowardTheFirstControlAndMarksTheStart) {
    struct Case {
        Vector3 leg;
        float turn;
        int width;
        Vector3 shift;
    };
    // The turn depends on the leg and the shift on the screen width, so the rows vary the two
    // independently.
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, 0.0f, 1080, {61.0f, 45.0f, 0.0f}},
        {{0.0f, 0.0f, 10.0f}, 0.0f, 720, {41.0f, 30.0f, 0.0f}},
        {{-10.0f, 0.0f, 10.0f}, -45.0f, 1080, {61.0f, 45.0f, 0.0f}},
        {{10.0f, 0.0f, -10.0f}, 135.0f, 720, {41.0f, 30.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.turn) + " on " + std::to_string(c.width));
        const CourseTable table = CourseWithFirstLeg(c.leg);
        RunFixtureDef def;
        // The table is rebuilt for each case and must live as long as the fixture that points to
        // it.
        def.sceneTable = &table;
        def.screen = {c.width, 1920};
        RunFixture fixture(def);
        // An unknown map runs the scene's own table.
        fixture.Prefs().SetString("Map", "Moon");
        GloballObj::znaks = &GloballObj::znaks1_0;
        fixture.Start();

        EXPECT_NEAR(fixture.MapTurn(), c.turn, 1e-3f);
        EXPECT_EQ(GloballObj::handX, RunFixture::handLocalPosition.x);
        EXPECT_EQ(GloballObj::handY, RunFixture::handLocalPosition.y);
        engine::Transform& map = fixture.Object("MAP").GetTransform();
        engine::Transform& hand = fixture.Object("hand").GetTransform();
        // The marker stays upright even when the map has been turned by -45 or 135 degrees.
        ExpectUpright(hand.EulerAngles());
        // The start's point on the map, then the marker's shift for this screen.
        const Vector3 start = table[0];
        // The map is a flat picture, so the world's x and z become its x and y and height is
        // dropped. The marker's own local place is added before the map's turn is applied.
        const Vector3 onMap = map.TransformPoint(
            {start.x + RunFixture::handLocalPosition.x, start.z + RunFixture::handLocalPosition.y, 0.0f});
        // The shift is taken off after the transform, so it runs along the screen's axes and does
        // not turn with the map: width 1080 takes off 61 and 45 at a turn of 0 and of -45 alike.
        const Vector3 expected{onMap.x - c.shift.x, onMap.y - c.shift.y, 0.0f};
        const Vector3 actual = hand.Position();
        EXPECT_NEAR(actual.x, expected.x, 1e-2f);
        EXPECT_NEAR(actual.y, expected.y, 1e-2f);
        EXPECT_EQ(actual.z, 0.0f);
        if (c.turn == 0.0f) {
            // Unturned, the marker sits at the map's own pivot plus the start's map point.
            const Vector3 pivot = map.Position();
            EXPECT_NEAR(actual.x, pivot.x + start.x + RunFixture::handLocalPosition.x - c.shift.x, 1e-2f);
            EXPECT_NEAR(actual.y, pivot.y + start.z + RunFixture::handLocalPosition.y - c.shift.y, 1e-2f);
        }
    }
}

TEST(StartTest, FixedMapStaysNorthUpAndStillMarksTheStart) {
    RunFixture fixture;
    // The value 1 holds the map at a turn of zero whatever the direction of the first leg.
    fixture.Prefs().SetInt("RotateMap", 1);
    // Stale offsets are planted so that the checks below prove they are written even when the map
    // does not turn.
    GloballObj::handX = 5.0f;
    GloballObj::handY = 6.0f;
    fixture.Start();
    EXPECT_TRUE(fixture.Has("KP_1(Clone)"));
    engine::Transform& map = fixture.Object("MAP").GetTransform();
    EXPECT_EQ(map.EulerAngles(), Vector3(0.0f, 0.0f, 0.0f));
    // The offsets are the marker's own place, as with a turning map; the marker points at the start.
    EXPECT_EQ(GloballObj::handX, RunFixture::handLocalPosition.x);
    EXPECT_EQ(GloballObj::handY, RunFixture::handLocalPosition.y);
    const Vector3 start = fixture.Object("Start(Clone)").GetTransform().Position();
    const Vector3 onMap = map.TransformPoint(
        {start.x + RunFixture::handLocalPosition.x, start.z + RunFixture::handLocalPosition.y, 0.0f});
    const Vector3 hand = fixture.Object("hand").GetTransform().Position();
    // The shift is computed from the fixture's actual screen width, so this check holds for
    // whatever width it uses by default.
    EXPECT_NEAR(hand.x, onMap.x - static_cast<float>(MarkerShiftX(fixture.Platform().GetEngine().GetScreen().width)),
                1e-2f);
    EXPECT_NEAR(hand.y, onMap.y - static_cast<float>(MarkerShiftY(fixture.Platform().GetEngine().GetScreen().width)),
                1e-2f);
}

TEST(StartTest, PassingTheStartTakesItOffTheHeadOnce) {
    RunFixture fixture;
    fixture.Start();
    // This copy refers to the same list as the global, so names removed by a touch are seen
    // through it.
    const NameList list = GloballObj::dst1;
    ASSERT_EQ(list->front(), "Start(Clone)");
    fixture.Touch("Start(Clone)");
    EXPECT_EQ(list->front(), "KP_1(Clone)");
    // One name was taken off, which leaves six of the seven.
    EXPECT_EQ(list->size(), 6u);
    // Passed before: the head is the first control and stays.
    fixture.Touch("Start(Clone)");
    EXPECT_EQ(list->front(), "KP_1(Clone)");
    EXPECT_EQ(list->size(), 6u);
    // With no head to compare, a touch must leave the empty list as it is.
    list->clear();
    fixture.Touch("Start(Clone)");
    EXPECT_TRUE(list->empty());
}

}  // namespace
}  // namespace kite::game
