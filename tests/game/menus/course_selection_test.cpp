// The course selection: locks and fast-time marks of the 21 course buttons, and what a click stores.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "engine/prefs/pref_store.h"
#include "game/fixtures/menu_fixture.h"
#include "game/menus/course_buttons.h"
#include "game/menus/sel_dist.h"
#include "game/state/globall_obj.h"

namespace kite::game {
namespace {

using fixtures::MenuFixture;

// One expected button: the course that a click on it stores, and the rule that locks it. The map
// and distance texts are compared as they stand with stored strings, so their spelling matters.
struct ButtonRow {
    const char* name;
    const char* map;
    const char* dist;
    int32_t rang;
    int32_t distNum;
    // The unlock key (1..4) and the value at or below which the button is locked; 0 for never locked.
    int lockKey;
    // The bound is inclusive: Dist3_4 has key 3 and bound 2, so it is locked while LevelDo3 is 2
    // and opens at 3.
    int32_t lockedAtOrBelow;
};

// The course button table as the game defines it, written out independently of the code's table.
constexpr std::array<ButtonRow, 21> buttonRows = {{
    {"Dist", "Study map", "For beginer", 0, 0, 0, 0},       {"Dist1_1", "Study map", "Distance 1", 1, 1, 0, 0},
    {"Dist1_2", "Study map", "Distance 2", 2, 2, 1, 0},     {"Dist1_3", "Study map", "Distance 3", 3, 3, 1, 1},
    {"Dist2_b", "Three swamps", "For beginer", 0, 4, 0, 0}, {"Dist2_1", "Three swamps", "Distance 1", 1, 5, 0, 0},
    {"Dist2_2", "Three swamps", "Distance 2", 2, 6, 2, 0},  {"Dist2_3", "Three swamps", "Distance 3", 3, 7, 2, 1},
    {"Dist2_4", "Three swamps", "Distance 4", 4, 8, 2, 2},  {"Dist3_b", "Three hills", "For beginer", 0, 9, 0, 0},
    {"Dist3_1", "Three hills", "Distance 1", 1, 10, 0, 0},  {"Dist3_2", "Three hills", "Distance 2", 2, 11, 3, 0},
    {"Dist3_3", "Three hills", "Distance 3", 3, 12, 3, 1},  {"Dist3_4", "Three hills", "Distance 4", 4, 13, 3, 2},
    {"Dist3_5", "Three hills", "Distance 5", 5, 14, 3, 3},  {"Dist4_0", "Riverside", "For beginer", 0, 15, 0, 0},
    {"Dist4_1", "Riverside", "Distance 1", 1, 16, 0, 0},    {"Dist4_2", "Riverside", "Distance 2", 2, 17, 4, 0},
    {"Dist4_3", "Riverside", "Distance 3", 3, 18, 4, 1},    {"Dist4_4", "Riverside", "Distance 4", 4, 19, 4, 2},
    {"Dist4_5", "Riverside", "Distance 5", 5, 20, 4, 3},
}};

// The pictures a button can show. The mark replaces either of the other two, so a marked button's
// picture does not tell whether it is locked.
constexpr const char* lockedPicture = "Titile_level";
constexpr const char* markPicture = "Titile_level_d";
constexpr const char* openPicture = "open";

// The test for key 0 must come first: without it, a button that is never locked would index the
// array with 0 - 1, which wraps to a huge size_t.
bool LockedBy(const ButtonRow& row, const std::array<int32_t, 4>& levelDo) {
    return row.lockKey != 0 && levelDo[static_cast<size_t>(row.lockKey - 1)] <= row.lockedAtOrBelow;
}

// Array index 0 goes to LevelDo1, in step with the 1-based lockKey. Callers do this before Start,
// so the scene opens with the values already stored.
void StoreLevels(MenuFixture& fixture, const std::array<int32_t, 4>& levelDo) {
    for (size_t i = 0; i < levelDo.size(); ++i) {
        fixture.Prefs().SetInt("LevelDo" + std::to_string(i + 1), levelDo[i]);
    }
}

// Asks the SelDist component rather than the game object, because a locked button is still there
// and still shows a picture. A missing component reads as inactive, so an open button without its
// script fails its check.
bool IsActive(MenuFixture& fixture, const char* name) {
    auto* script = fixture.Object(name).GetComponent<SelDist>();
    return script != nullptr && script->IsActive();
}

// Rows are looked up by name, so the order of the code's table does not matter. With equal sizes
// and 21 different names all found, that table can hold no further button.
TEST(CourseButtonsTest, CodeTableMatchesTheGamesTable) {
    ASSERT_EQ(CourseButtons().size(), buttonRows.size());
    for (size_t i = 0; i < buttonRows.size(); ++i) {
        const ButtonRow& expected = buttonRows[i];
        SCOPED_TRACE(expected.name);
        const CourseButtonRow* row = FindCourseButton(expected.name);
        ASSERT_NE(row, nullptr);
        const CourseRow& course = CourseOf(*row);
        EXPECT_EQ(course.map, expected.map);
        EXPECT_EQ(course.distance, expected.dist);
        EXPECT_EQ(course.rank, expected.rang);
        EXPECT_EQ(course.number, expected.distNum);
    }
    // Names match exactly, including case. The beginner course of the fourth map is Dist4_0,
    // unlike the _b names of the second and third maps.
    EXPECT_EQ(FindCourseButton("dist"), nullptr);
    EXPECT_EQ(FindCourseButton("Dist4_b"), nullptr);
}

TEST(CourseSelectionTest, FreshInstallationOpensEightButtonsAndLocksThirteen) {
    MenuFixture fixture;
    fixture.Start("select");
    int open = 0;
    for (const ButtonRow& row : buttonRows) {
        SCOPED_TRACE(row.name);
        // With nothing stored, each button that has a key is locked, even at bound 0. That makes 2
        // + 3 + 4 + 4 = 13 locked over the four maps, and two open on each map.
        const bool locked = row.lockKey != 0;
        EXPECT_EQ(fixture.PictureOf(row.name), locked ? lockedPicture : openPicture);
        EXPECT_EQ(IsActive(fixture, row.name), !locked);
        open += locked ? 0 : 1;
    }
    EXPECT_EQ(open, 8);
    // This button stands in the scene but not in the table, and a name without a row stays open
    // with the plain picture.
    EXPECT_EQ(fixture.PictureOf("Dist9_9"), openPicture);
    EXPECT_TRUE(IsActive(fixture, "Dist9_9"));
}

TEST(CourseSelectionTest, LocksFollowTheStoredUnlockValues) {
    // The equal rows take every bound from 0 to 3 across its edge. The mixed rows give the maps
    // different values, so a button that read another map's key would show. A negative value locks
    // like 0, and 9 opens all of its map.
    const std::array<int32_t, 4> cases[] = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3},  {4, 4, 4, 4},
        {5, 5, 5, 5}, {0, 2, 2, 0}, {2, 0, 4, 3}, {-1, 9, 3, 1},
    };
    for (const auto& levelDo : cases) {
        SCOPED_TRACE(::testing::PrintToString(levelDo));
        MenuFixture fixture;
        StoreLevels(fixture, levelDo);
        fixture.Start("select");
        for (const ButtonRow& row : buttonRows) {
            SCOPED_TRACE(row.name);
            const bool locked = LockedBy(row, levelDo);
            EXPECT_EQ(IsActive(fixture, row.name), !locked);
            EXPECT_EQ(fixture.PictureOf(row.name), locked ? lockedPicture : openPicture);
        }
    }
}

TEST(CourseSelectionTest, ThirdMapAtTwoOpensItsSecondAndThirdDistances) {
    MenuFixture fixture;
    // The bounds of Dist3_2 to Dist3_5 are 0, 1, 2 and 3. The value 2 is above the first two only,
    // so a stored value n opens the map up to Distance n + 1.
    fixture.Prefs().SetInt("LevelDo3", 2);
    fixture.Start("select");
    EXPECT_TRUE(IsActive(fixture, "Dist3_2"));
    EXPECT_TRUE(IsActive(fixture, "Dist3_3"));
    EXPECT_FALSE(IsActive(fixture, "Dist3_4"));
    EXPECT_FALSE(IsActive(fixture, "Dist3_5"));
}

TEST(CourseSelectionTest, BestTimeUnderTenMinutesMarksTheButtonEvenWhenLocked) {
    struct Case {
        int32_t seconds;
        bool marked;
    };
    // The limit is strict: 599 s marks and 600 s does not. Zero and negative times count as fast
    // too.
    const Case cases[] = {{599, true}, {600, false}, {0, true}, {10000, false}, {-5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        MenuFixture fixture;
        for (const ButtonRow& row : buttonRows) {
            // The key is built from the course number, which runs from 0 to 20 over all maps, not
            // from the rank within a map.
            fixture.Prefs().SetInt("DistTime" + std::to_string(row.distNum), c.seconds);
        }
        fixture.Start("select");
        for (const ButtonRow& row : buttonRows) {
            SCOPED_TRACE(row.name);
            const bool locked = row.lockKey != 0;
            EXPECT_EQ(fixture.PictureOf(row.name), c.marked ? markPicture : (locked ? lockedPicture : openPicture));
            // The mark does not open a locked button.
            EXPECT_EQ(IsActive(fixture, row.name), !locked);
        }
    }
}

TEST(CourseSelectionTest, OnlyTheCoursesOwnBestTimeMarksIt) {
    MenuFixture fixture;
    // Course 7 is Dist2_3, which is locked here, so its mark covers the lock picture. The other
    // courses have no stored time and stay unmarked: a missing time must not be read as 0, which
    // would mark them.
    fixture.Prefs().SetInt("DistTime7", 599);
    fixture.Start("select");
    for (const ButtonRow& row : buttonRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fixture.PictureOf(row.name) == markPicture, row.distNum == 7);
    }
}

TEST(CourseSelectionTest, ClickOnAnOpenButtonStoresItsCourseResetsTheRunAndOpensTheMenu) {
    for (const ButtonRow& row : buttonRows) {
        SCOPED_TRACE(row.name);
        MenuFixture fixture;
        // The highest bound is 3, so 5 opens every button and each can be clicked.
        StoreLevels(fixture, {5, 5, 5, 5});
        fixture.Start("select");
        // The run's state is spoilt on purpose, with the flag set, the list emptied and KP moved
        // off 1, so that the reset by the click can be seen.
        GloballObj::isRun = true;
        GloballObj::dst1->clear();
        fixture.Prefs().SetInt("KP", 4);
        fixture.Click(row.name);
        EXPECT_EQ(fixture.SceneName(), "menu");
        // The defaults "-" and -1 are values no course has. A default of 0 would hide a missing
        // key, since the beginner courses have rank 0 and the first course has number 0.
        EXPECT_EQ(fixture.Prefs().GetString("Map", "-"), row.map);
        EXPECT_EQ(fixture.Prefs().GetString("Dist", "-"), row.dist);
        EXPECT_EQ(fixture.Prefs().GetInt("Rang", -1), row.rang);
        EXPECT_EQ(fixture.Prefs().GetInt("DistNum", -1), row.distNum);
        EXPECT_FALSE(GloballObj::isRun);
        EXPECT_EQ(GloballObj::dst1->size(), 7u);
        EXPECT_EQ(fixture.Prefs().GetInt("KP", 0), 1);
        // The main menu's label shows the choice once its scripts have started.
        fixture.Platform().RunFrame();
        EXPECT_EQ(fixture.TextOf("CourseLabel"), std::string(row.map) + ": " + row.dist);
    }
}

TEST(CourseSelectionTest, LockedButtonNeitherMovesNorReacts) {
    MenuFixture fixture;
    fixture.Start("select");
    fixture.Press("Dist3_5");
    // An open button would be at 0.9 here; a locked one keeps its size through both press and
    // release.
    EXPECT_FLOAT_EQ(fixture.ScaleOf("Dist3_5"), 1.0f);
    fixture.Release("Dist3_5");
    EXPECT_FLOAT_EQ(fixture.ScaleOf("Dist3_5"), 1.0f);
    EXPECT_EQ(fixture.SceneName(), "select");
    // KP is in the list because the reset of the run writes it: its absence shows that the reset
    // did not happen either.
    for (const char* key : {"Map", "Dist", "Rang", "DistNum", "KP"}) {
        EXPECT_FALSE(fixture.Prefs().HasKey(key)) << key;
    }
}

// A tap on a locked course says what opens it for a few seconds; a tap on another locked course says that one's
// instead.
TEST(CourseSelectionTest, ATapOnALockedCourseSaysWhatOpensIt) {
    MenuFixture fixture;
    // LevelDo2 at 2 sits on the bound of Dist2_4 and above that of Dist2_3, so the second map has
    // both a locked and an open button for the clicks below.
    StoreLevels(fixture, {0, 2, 0, 0});
    fixture.Start("select");
    EXPECT_EQ(SelDist::NoteShown(fixture.Scene()), "");
    fixture.Click("Dist3_5");
    EXPECT_EQ(SelDist::NoteShown(fixture.Scene()), "Finish Distance 4 to open Distance 5");
    EXPECT_EQ(fixture.SceneName(), "select");
    // Stops ten frames short of the note's full time at 0.02 s a frame, so the first note is still
    // up when the second course is tapped.
    fixture.Platform().RunFrames(static_cast<int>(SelDist::noteSeconds / 0.02f) - 10);
    fixture.Click("Dist2_4");
    EXPECT_EQ(SelDist::NoteShown(fixture.Scene()), "Finish Distance 3 to open Distance 4");
    // By now nearly twice the note's time has passed since the first tap, but not yet one full
    // time since the second. The 20 frames that follow go past that end.
    fixture.Platform().RunFrames(static_cast<int>(SelDist::noteSeconds / 0.02f) - 10);
    EXPECT_NE(SelDist::NoteShown(fixture.Scene()), "") << "a second tap starts the note's time again";
    fixture.Platform().RunFrames(20);
    EXPECT_EQ(SelDist::NoteShown(fixture.Scene()), "");
    // Open courses need no note.
    fixture.Click("Dist2_3");
    EXPECT_EQ(fixture.SceneName(), "menu");
}

TEST(CourseSelectionTest, OpenButtonShrinksWhilePressed) {
    MenuFixture fixture;
    fixture.Start("select");
    // Press and Release are sent apart so the smaller size can be read in between. The release
    // completes the click and leaves the scene.
    fixture.Press("Dist4_0");
    EXPECT_FLOAT_EQ(fixture.ScaleOf("Dist4_0"), 0.9f);
    fixture.Release("Dist4_0");
    EXPECT_EQ(fixture.SceneName(), "menu");
    EXPECT_EQ(fixture.Prefs().GetString("Map", "-"), "Riverside");
    EXPECT_EQ(fixture.Prefs().GetString("Dist", "-"), "For beginer");
    EXPECT_EQ(fixture.Prefs().GetInt("Rang", -1), 0);
    EXPECT_EQ(fixture.Prefs().GetInt("DistNum", -1), 15);
}

TEST(CourseSelectionTest, UnknownButtonOnlyReturnsToTheMenu) {
    MenuFixture fixture;
    fixture.Start("select");
    // The button is open, so the click goes through, but without a row there is no course to store
    // and the keys stay absent.
    fixture.Click("Dist9_9");
    EXPECT_EQ(fixture.SceneName(), "menu");
    for (const char* key : {"Map", "Dist", "Rang", "DistNum"}) {
        EXPECT_FALSE(fixture.Prefs().HasKey(key)) << key;
    }
}

TEST(CourseSelectionTest, BackKeyReturnsOnlyOnAndroidAndKeepsTheChoice) {
    MenuFixture fixture;
    fixture.Prefs().SetString("Map", "Three hills");
    fixture.Prefs().SetString("Dist", "Distance 2");
    fixture.Start("select");
    fixture.Back();
    EXPECT_EQ(fixture.SceneName(), "select");
    fixture.Platform().Services().SetAndroid(true);
    // A reset would put KP back to 1, so finding 9 after the scene change shows that Back took
    // another path than a course click.
    fixture.Prefs().SetInt("KP", 9);
    fixture.Back();
    EXPECT_EQ(fixture.SceneName(), "menu");
    EXPECT_EQ(fixture.Prefs().GetString("Map", "-"), "Three hills");
    EXPECT_EQ(fixture.Prefs().GetString("Dist", "-"), "Distance 2");
    // Leaving does not reset the run.
    EXPECT_EQ(fixture.Prefs().GetInt("KP", 0), 9);
}

}  // namespace
}  // namespace kite::game
