/*
 * Touches course controls directly, with no runner steered to them, and checks what a punch
 * changes: the stored counter, its label, the symbol, the head of the course list, the map's turn,
 * the hand and the sound. A control counts only while its name is at the head of the list, so
 * StartCourse stores the choice, starts the scene and passes the start before a test punches.
 * Other cases touch out of order, or give the counter or the symbol list a state with no symbol to
 * show.
 */
#include "game/run/find_kp.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/fixtures/run_fixture.h"
#include "game/run/map_view_update.h"

namespace kite::game {
namespace {

using base::Vector3;
using fixtures::RunFixture;

std::string Control(int number) {
    return "KP_" + std::to_string(number) + "(Clone)";
}

class FindKpTest : public ::testing::Test {
protected:
    // The beginner course of the first map, started and passed.
    void StartCourse(const char* dist = "For beginer", int32_t rang = 0) {
        fixture.Prefs().SetString("Dist", dist);
        fixture.Prefs().SetInt("Rang", rang);
        fixture.Start();
        // Passing the start takes it off the list; until then no control is at the head and none
        // can be punched.
        fixture.Touch("Start(Clone)");
        fixture.Audio().calls.clear();
    }

    const NameList& List() { return fixture.Prefs().GetInt("Rang", 0) == 0 ? GloballObj::dst1 : GloballObj::dist; }

    // The map's turn for the leg from one course object to the next.
    float LegTurn(const std::string& from, const std::string& to) {
        return MapTurnForLeg(fixture.Object(to).GetTransform().Position() -
                             fixture.Object(from).GetTransform().Position());
    }

    RunFixture fixture;
};

TEST_F(FindKpTest, PunchingInOrderAdvancesCounterLabelSymbolAndMap) {
    StartCourse();
    struct Step {
        int control;
        const char* label;
        const char* symbol;
        const char* next;
    };
    // z20 shows after controls 2 and 4 alike, so the symbol alone would not reveal a skipped step;
    // the counter, label and list head do.
    const Step steps[] = {
        {1, "2", "znaki/z1", "KP_2(Clone)"},   {2, "3", "znaki/z20", "KP_3(Clone)"},
        {3, "4", "znaki/z2", "KP_4(Clone)"},   {4, "5", "znaki/z20", "KP_5(Clone)"},
        {5, "F", "znaki/z0", "Finish(Clone)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.control);
        fixture.Touch(Control(step.control));
        EXPECT_EQ(fixture.Prefs().GetInt("KP", 0), step.control + 1);
        EXPECT_EQ(fixture.TextOf("KP"), step.label);
        EXPECT_EQ(fixture.PictureOf("znak"), step.symbol);
        EXPECT_EQ(List()->front(), step.next);
        EXPECT_NEAR(fixture.MapTurn(), LegTurn(Control(step.control), step.next), 1e-3f);
        EXPECT_EQ(fixture.Audio().Plays(Control(step.control), "punch"), 1);
    }
    EXPECT_EQ(List()->size(), 1u);
}

TEST_F(FindKpTest, OutOfOrderTwiceOrBeforeTheStartNothingHappens) {
    fixture.Start();
    fixture.Audio().calls.clear();
    const float turnBefore = fixture.MapTurn();
    // The start has not been passed yet.
    fixture.Touch(Control(1));
    EXPECT_EQ(List()->front(), "Start(Clone)");
    fixture.Touch("Start(Clone)");
    fixture.Touch(Control(2));
    fixture.Touch(Control(5));
    EXPECT_EQ(List()->front(), Control(1));
    EXPECT_EQ(fixture.TextOf("KP"), "1");
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z20");
    // Passing the start does not write the counter. An absent one counts as 1, since the first
    // punch below stores 2.
    EXPECT_FALSE(fixture.Prefs().HasKey("KP"));
    EXPECT_EQ(fixture.MapTurn(), turnBefore);
    EXPECT_TRUE(fixture.Audio().calls.empty());

    fixture.Touch(Control(1));
    fixture.Touch(Control(1));
    EXPECT_EQ(fixture.Prefs().GetInt("KP", 0), 2);
    EXPECT_EQ(List()->front(), Control(2));
    EXPECT_EQ(fixture.Audio().Plays(Control(1), "punch"), 1);
}

TEST_F(FindKpTest, NinthOfTenControlsShowsTen) {
    StartCourse("Distance 1", 1);
    for (int i = 1; i <= 9; ++i) {
        fixture.Touch(Control(i));
    }
    EXPECT_EQ(fixture.TextOf("KP"), "10");
    // Entry 9 of the list for Distance 1.
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z10");
    // The counter goes on to 11 although the label now reads F.
    fixture.Touch(Control(10));
    EXPECT_EQ(fixture.TextOf("KP"), "F");
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z0");
    EXPECT_EQ(fixture.Prefs().GetInt("KP", 0), 11);
}

TEST_F(FindKpTest, FixedMapStillAdvancesLabelSymbolAndHand) {
    fixture.Prefs().SetInt("RotateMap", 1);
    StartCourse();
    // RotateMap 1 holds the map still. The turn of 12 is set by hand after the start, so a punch
    // that turned the map would overwrite it.
    fixture.Object("MAP").GetTransform().SetEulerAngles({0.0f, 0.0f, 12.0f});
    const Vector3 handBefore = fixture.Object("hand").GetTransform().LocalPosition();
    fixture.Touch(Control(1));
    EXPECT_EQ(fixture.TextOf("KP"), "2");
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z1");
    EXPECT_NEAR(fixture.MapTurn(), 12.0f, 1e-3f);
    // The hand moves on to the control just punched, as it does on a turning map.
    const Vector3 punched = fixture.Object(Control(1)).GetTransform().Position();
    EXPECT_NE(fixture.Object("hand").GetTransform().LocalPosition(), handBefore);
    // The hand stands off the control's map point by its shift in screen pixels.
    const Vector3 onMap = fixture.Object("MAP").GetTransform().TransformPoint(
        {punched.x + GloballObj::handX, punched.z + GloballObj::handY, 0.0f});
    // World x and z serve as the map's own x and y, offset by handX and handY; TransformPoint
    // includes the 12 degree turn.
    const Vector3 placed = fixture.Object("hand").GetTransform().Position();
    const int width = fixture.Platform().GetEngine().GetScreen().width;
    EXPECT_NEAR(placed.x, onMap.x - static_cast<float>(MarkerShiftX(width)), 1e-2f);
    EXPECT_NEAR(placed.y, onMap.y - static_cast<float>(MarkerShiftY(width)), 1e-2f);
}

TEST_F(FindKpTest, CounterOutsideTheSymbolListKeepsTheSymbol) {
    struct Case {
        int32_t storedKp;
        int32_t after;
        const char* label;
    };
    // The counter before the punch picks the symbol: 1 picks entry 1 on a normal run, while -5, 40
    // and the largest int32 lie outside the list. The counter still goes up by one, except at the
    // largest value, where adding one would overflow, so it stays.
    const Case cases[] = {
        {-5, -4, "-4"},
        {40, 41, "41"},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedKp);
        // Each case needs a scene of its own, because control 1 can be punched only once in a run.
        RunFixture run;
        run.Start();
        run.Touch("Start(Clone)");
        run.Prefs().SetInt("KP", c.storedKp);
        run.Touch(Control(1));
        EXPECT_EQ(run.Prefs().GetInt("KP", 0), c.after);
        EXPECT_EQ(run.TextOf("KP"), c.label);
        EXPECT_EQ(run.PictureOf("znak"), "znaki/z20");
        EXPECT_TRUE(run.Platform().LogLines().Contains("the symbol stays"));
    }
}

TEST_F(FindKpTest, EmptySymbolListKeepsTheSymbol) {
    StartCourse();
    // Set after the start, because the setup chooses the list for the course; z20 is the symbol
    // left from then.
    GloballObj::znaks = &GloballObj::noSymbols;
    fixture.Touch(Control(1));
    EXPECT_EQ(fixture.TextOf("KP"), "2");
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z20");
}

}  // namespace
}  // namespace kite::game
