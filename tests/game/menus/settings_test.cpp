// The settings screen: the level buttons and the leaderboard id, the control and map options, and the steering
// sliders.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_rect.h"
#include "game/fixtures/menu_fixture.h"
#include "game/menus/settings.h"
#include "game/menus/steering_slider.h"

namespace kite::game {
namespace {

using fixtures::MenuFixture;
using fixtures::MenuFixtureDef;

// Reads the text of each named label in the order given, so a result can be compared position by
// position with the expected list.
std::vector<std::string> Marks(MenuFixture& fixture, std::initializer_list<const char*> labels) {
    std::vector<std::string> marks;
    for (const char* label : labels) {
        marks.push_back(fixture.TextOf(label));
    }
    return marks;
}

// The order is that of the stored levels 0, 1 and 2, so a "." at index n means that level n is
// marked. For level 1 the list is {"", ".", ""}.
std::vector<std::string> LevelMarks(MenuFixture& fixture) {
    return Marks(fixture, {"levelB", "levelA", "levelE"});
}

using Strings = std::vector<std::string>;

// ---- Level and leaderboard ----

TEST(LevelSettingsTest, FreshInstallationMarksBeginner) {
    // Nothing is stored beforehand, so a missing "Level" has to be treated as level 0, the first
    // of the three marks.
    MenuFixture fixture;
    fixture.Start("settings");
    EXPECT_EQ(LevelMarks(fixture), (Strings{".", "", ""}));
}

TEST(LevelSettingsTest, StoredLevelIsMarkedWhenTheScreenOpens) {
    struct Case {
        int32_t level;
        Strings marks;
    };
    // The first three rows cover the valid levels. The last two, 3 and -1, lie outside 0..2, and
    // there the labels keep "scene", the text they carry until the screen fills them. A bad level
    // therefore touches no label, which differs from clearing them to "".
    const Case cases[] = {{0, {".", "", ""}},
                          {1, {"", ".", ""}},
                          {2, {"", "", "."}},
                          {3, {"scene", "scene", "scene"}},
                          {-1, {"scene", "scene", "scene"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case gets its own fixture, so a level stored for one case cannot reach the next.
        MenuFixture fixture;
        // The level must be in the store before Start, because the marks are checked directly
        // after the screen opens.
        fixture.Prefs().SetInt("Level", c.level);
        fixture.Start("settings");
        EXPECT_EQ(LevelMarks(fixture), c.marks);
    }
}

TEST(LevelSettingsTest, LevelButtonStoresItsLevelMovesTheMarkAndStaysOnTheScreen) {
    struct Case {
        const char* button;
        int32_t level;
        Strings marks;
    };
    const Case cases[] = {
        {"imgBeginner", 0, {".", "", ""}}, {"imgAmater", 1, {"", ".", ""}}, {"imgElite", 2, {"", "", "."}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuFixture fixture;
        // Starts from a level other than the button's: 0 starts at 1, 1 at 2, and 2 at (2 + 1) % 3
        // = 0. If the release did nothing, both the stored level and the mark would be wrong.
        fixture.Prefs().SetInt("Level", (c.level + 1) % 3);
        fixture.Start("settings");
        fixture.Press(c.button);
        // A held button shrinks to 0.9 and the release brings it back to full size. The stored
        // level is read only after the release.
        EXPECT_FLOAT_EQ(fixture.ScaleOf(c.button), 0.9f);
        fixture.Release(c.button);
        EXPECT_FLOAT_EQ(fixture.ScaleOf(c.button), 1.0f);
        // The fallback of -1 is no valid level, so a key that was never written fails here and
        // cannot pass for level 0.
        EXPECT_EQ(fixture.Prefs().GetInt("Level", -1), c.level);
        EXPECT_EQ(LevelMarks(fixture), c.marks);
        EXPECT_EQ(fixture.SceneName(), "settings");
    }
}

// The leaderboard of each course: the row of its map and distance, or none.
struct CourseBoard {
    // Both texts are compared exactly as the "Map" and "Dist" preferences hold them, so the
    // spelling "For beginer" has to stay as it is.
    const char* map;
    const char* dist;
    // Indexed by level 0, 1 and 2. A nullptr means the course has no leaderboard at that level,
    // and the stored id must then stay untouched.
    std::array<const char*, 3> ids;
};

// Seven courses with leaderboards, then five without. The ids are written out because they cannot
// be built from the names: the first course uses "for_beginer" for level 0 but
// "distance_for_beginner" for levels 1 and 2. "For beginer" has a leaderboard on "Study map" only,
// and on the other maps it must find none.
const CourseBoard courseBoards[] = {
    {"Study map",
     "For beginer",
     {"leaderboard_study_map_for_beginer", "leaderboard_study_map_distance_for_beginner_amater",
      "leaderboard_study_map_distance_for_beginner_elite"}},
    {"Study map",
     "Distance 1",
     {"leaderboard_study_map_distance_1_beginner", "leaderboard_study_map_distance_1_amater",
      "leaderboard_study_map_distance_1_elite"}},
    {"Study map",
     "Distance 3",
     {"leaderboard_study_map_distance_3_beginner", "leaderboard_study_map_distance_3_amater",
      "leaderboard_study_map_distance_3_elite"}},
    {"Three swamps",
     "Distance 1",
     {"leaderboard_three_swamps_distance_1_beginner", "leaderboard_three_swamps_distance_1_amater",
      "leaderboard_three_swamps_distance_1_elite"}},
    {"Three swamps",
     "Distance 4",
     {"leaderboard_three_swamps_distance_4_beginner", "leaderboard_three_swamps_distance_4_amater",
      "leaderboard_three_swamps_distance_4_elite"}},
    {"Three hills",
     "Distance 2",
     {"leaderboard_three_hills_distance_2_beginner", "leaderboard_three_hills_distance_2_amater",
      "leaderboard_three_hills_distance_2_elite"}},
    {"Three hills",
     "Distance 5",
     {"leaderboard_three_hills_distance_5_beginner", "leaderboard_three_hills_distance_5_amater",
      "leaderboard_three_hills_distance_5_elite"}},
    {"Three swamps", "For beginer", {nullptr, nullptr, nullptr}},
    {"Three hills", "For beginer", {nullptr, nullptr, nullptr}},
    {"Riverside", "For beginer", {nullptr, nullptr, nullptr}},
    {"Riverside", "Distance 3", {nullptr, nullptr, nullptr}},
    {"Moon", "Distance 1", {nullptr, nullptr, nullptr}},
};

// Runs the twelve courses at three levels each, 36 screens in all, every one with a fresh store.
TEST(LevelSettingsTest, EveryReleaseStoresTheLeaderboardOfTheChosenCourseAtTheChosenLevel) {
    const char* buttons[] = {"imgBeginner", "imgAmater", "imgElite"};
    for (const CourseBoard& board : courseBoards) {
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(std::string(board.map) + " / " + board.dist + " / " + std::to_string(level));
            MenuFixture fixture;
            fixture.Prefs().SetString("Map", board.map);
            fixture.Prefs().SetString("Dist", board.dist);
            // A recognisable old id. Where the course has no leaderboard it must still read
            // "before", which tells an untouched key from one that was emptied or removed.
            fixture.Prefs().SetString("GPS_ID", "before");
            fixture.Start("settings");
            // No "Level" was stored, so the screen opened at level 0. For levels 1 and 2 the
            // expected id can only come from the level just clicked, which means the id is chosen
            // by the new level and not by the one read on opening.
            fixture.Click(buttons[level]);
            const char* id = board.ids[static_cast<size_t>(level)];
            EXPECT_EQ(fixture.Prefs().GetString("GPS_ID", "-"), id != nullptr ? id : "before");
        }
    }
}

// The maps have 3, 4 and 5 numbered distances, and "Study map" has the extra course at row 0. That
// gives 1 + 3 + 4 + 5 = 13 rows. Distance d is row d on "Study map", 3 + d on "Three swamps" and 7
// + d on "Three hills", so "Distance 5" there is row 12.
TEST(LevelSettingsTest, LeaderboardRowsCoverThirteenCourses) {
    EXPECT_EQ(Settings::LeaderboardRow("Study map", "For beginer"), 0);
    EXPECT_EQ(Settings::LeaderboardRow("Study map", "Distance 3"), 3);
    EXPECT_EQ(Settings::LeaderboardRow("Three swamps", "Distance 1"), 4);
    EXPECT_EQ(Settings::LeaderboardRow("Three swamps", "Distance 4"), 7);
    EXPECT_EQ(Settings::LeaderboardRow("Three hills", "Distance 1"), 8);
    EXPECT_EQ(Settings::LeaderboardRow("Three hills", "Distance 5"), 12);
    // "Study map" ends at "Distance 3". Simply counting on would give row 4, which belongs to
    // "Three swamps", so a distance beyond its map's last one has to yield no row.
    EXPECT_EQ(Settings::LeaderboardRow("Study map", "Distance 4"), std::nullopt);
    EXPECT_EQ(Settings::LeaderboardRow("Riverside", "Distance 1"), std::nullopt);
}

// Follows one choice through all its effects: the stored level, the mark on the screen and the
// leaderboard id.
TEST(LevelSettingsTest, EliteOnTheFirstMapsThirdDistance) {
    MenuFixture fixture;
    fixture.Prefs().SetString("Map", "Study map");
    fixture.Prefs().SetString("Dist", "Distance 3");
    fixture.Start("settings");
    fixture.Click("imgElite");
    EXPECT_EQ(fixture.Prefs().GetInt("Level", -1), 2);
    EXPECT_EQ(LevelMarks(fixture), (Strings{"", "", "."}));
    EXPECT_EQ(fixture.Prefs().GetString("GPS_ID", "-"), "leaderboard_study_map_distance_3_elite");
}

TEST(LevelSettingsTest, FreshInstallationBoardIsTheFirstMapsBeginnerCourse) {
    MenuFixture fixture;
    // Neither "Map" nor "Dist" is stored, so the id checked below shows which course stands in for
    // missing keys: "Study map" with "For beginer".
    fixture.Start("settings");
    fixture.Click("imgBeginner");
    EXPECT_EQ(fixture.Prefs().GetString("GPS_ID", "-"), "leaderboard_study_map_for_beginer");
}

TEST(LevelSettingsTest, MenuReturnsAndStillStoresTheLeaderboardOfTheStoredLevel) {
    MenuFixture fixture;
    fixture.Prefs().SetInt("Level", 1);
    fixture.Prefs().SetString("Map", "Three swamps");
    fixture.Prefs().SetString("Dist", "Distance 2");
    fixture.Start("settings");
    // Leaving by this button also runs the leaderboard step, with the level as stored. "Distance
    // 2" of "Three swamps" is row 3 + 2 = 5, and level 1 picks its "amater" id.
    fixture.Click("Menu");
    EXPECT_EQ(fixture.SceneName(), "menu");
    EXPECT_EQ(fixture.Prefs().GetString("GPS_ID", "-"), "leaderboard_three_swamps_distance_2_amater");
    EXPECT_EQ(fixture.Prefs().GetInt("Level", -1), 1);
}

TEST(LevelSettingsTest, LevelOutsideTheLevelsWritesNoLeaderboard) {
    MenuFixture fixture;
    fixture.Prefs().SetInt("Level", 3);
    fixture.Start("settings");
    // Checked before any click, so the line must come from opening the screen.
    EXPECT_TRUE(fixture.LogLines().Contains("Level 3 is not 0, 1 or 2"));
    // With level 3 there is no id to choose, so a release must leave "GPS_ID" absent instead of
    // indexing past the three ids.
    fixture.Click("imgOther");
    EXPECT_FALSE(fixture.Prefs().HasKey("GPS_ID"));
    EXPECT_EQ(LevelMarks(fixture), (Strings{"scene", "scene", "scene"}));
    // The bad level stops only the leaderboard write; the return to the menu still has to work.
    fixture.Click("Menu");
    EXPECT_FALSE(fixture.Prefs().HasKey("GPS_ID"));
    EXPECT_EQ(fixture.SceneName(), "menu");
}

TEST(LevelSettingsTest, AnyOtherButtonOnlyStoresTheLeaderboard) {
    MenuFixture fixture;
    fixture.Prefs().SetInt("Level", 2);
    fixture.Start("settings");
    // This button sets no level of its own, which isolates the step shared by the releases: the id
    // is that of the stored level 2 on the default course, while the level and the screen stay as
    // they were.
    fixture.Click("imgOther");
    EXPECT_EQ(fixture.Prefs().GetInt("Level", -1), 2);
    EXPECT_EQ(fixture.Prefs().GetString("GPS_ID", "-"), "leaderboard_study_map_distance_for_beginner_elite");
    EXPECT_EQ(fixture.SceneName(), "settings");
}

// The back key differs from the "Menu" button here: both return to the menu, but only the button
// stores a leaderboard id.
TEST(SettingsScreenTest, BackKeyReturnsOnEveryPlatformAndStoresNothing) {
    for (const bool android : {false, true}) {
        SCOPED_TRACE(android);
        MenuFixture fixture;
        fixture.Platform().Services().SetAndroid(android);
        fixture.Start("settings");
        fixture.Back();
        EXPECT_EQ(fixture.SceneName(), "menu");
        // The three slider keys are not in this list, because merely opening the screen on a fresh
        // installation can store their defaults.
        for (const char* key : {"GPS_ID", "Level", "RotateMap", "PotitionInd", "Control"}) {
            EXPECT_FALSE(fixture.Prefs().HasKey(key)) << key;
        }
    }
}

// ---- Control and map options ----

std::vector<std::string> OptionMarks(MenuFixture& fixture) {
    // Three groups side by side: indexes 0 and 1 are "RotateMap" 0 and 1, indexes 2 to 4 are
    // "PotitionInd" 0, 1 and 2, and indexes 5 and 6 are "Control" 0 and 1. The expected lists
    // below depend on this order.
    return Marks(fixture, {"rY", "rN", "pA", "pN", "pBM", "cR1", "cJ"});
}

TEST(OptionSettingsTest, FreshInstallationMarksRotationAlwaysAndTilt) {
    MenuFixture fixture;
    fixture.Start("settings");
    // With no keys stored, each group marks its value 0.
    EXPECT_EQ(OptionMarks(fixture), (Strings{".", "", ".", "", "", ".", ""}));
}

TEST(OptionSettingsTest, StoredOptionsAreMarkedEachGroupOnItsOwn) {
    struct Case {
        int32_t rotateMap;
        int32_t potitionInd;
        int32_t control;
        Strings marks;
    };
    // The last three rows each put one group out of range. In {0, 7, 1} the 7 leaves the three
    // position labels at "scene", while rotation 0 and control 1 are still marked, so one bad
    // value must not stop the other groups from being filled.
    const Case cases[] = {
        {1, 2, 1, {"", ".", "", "", ".", "", "."}},
        {0, 1, 0, {".", "", "", ".", "", ".", ""}},
        {0, 7, 1, {".", "", "scene", "scene", "scene", "", "."}},
        {5, 0, 0, {"scene", "scene", ".", "", "", ".", ""}},
        {1, 1, -2, {"", ".", "", ".", "", "scene", "scene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.marks));
        MenuFixture fixture;
        fixture.Prefs().SetInt("RotateMap", c.rotateMap);
        fixture.Prefs().SetInt("PotitionInd", c.potitionInd);
        fixture.Prefs().SetInt("Control", c.control);
        fixture.Start("settings");
        EXPECT_EQ(OptionMarks(fixture), c.marks);
    }
}

TEST(OptionSettingsTest, EachOptionButtonStoresItsValueAndMarksOnlyItsGroup) {
    struct Case {
        const char* button;
        const char* key;
        int32_t value;
        Strings marks;
    };
    // Starting from the opposite of each group's fresh marks shows that a release touches only its own group.
    const Case cases[] = {
        {"imgRYes", "RotateMap", 0, {".", "", "", ".", "", "", "."}},
        {"imgRNo", "RotateMap", 1, {"", ".", "", ".", "", "", "."}},
        {"imgPAll", "PotitionInd", 0, {"", ".", ".", "", "", "", "."}},
        {"imgPNever", "PotitionInd", 1, {"", ".", "", ".", "", "", "."}},
        {"imgPBigMap", "PotitionInd", 2, {"", ".", "", "", ".", "", "."}},
        {"imgRotate", "Control", 0, {"", ".", "", ".", "", ".", ""}},
        {"imgJoystick", "Control", 1, {"", ".", "", ".", "", "", "."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuFixture fixture;
        // With all three options at 1 the marks begin as {"", ".", "", ".", "", "", "."}.
        // Releasing "imgPBigMap" moves only the middle group, from index 3 to index 4. "imgRNo",
        // "imgPNever" and "imgJoystick" choose the value already held, so their marks must come
        // out unchanged.
        fixture.Prefs().SetInt("RotateMap", 1);
        fixture.Prefs().SetInt("PotitionInd", 1);
        fixture.Prefs().SetInt("Control", 1);
        fixture.Start("settings");
        fixture.Press(c.button);
        EXPECT_FLOAT_EQ(fixture.ScaleOf(c.button), 0.9f);
        fixture.Release(c.button);
        EXPECT_FLOAT_EQ(fixture.ScaleOf(c.button), 1.0f);
        EXPECT_EQ(fixture.Prefs().GetInt(c.key, -1), c.value);
        EXPECT_EQ(OptionMarks(fixture), c.marks);
        // The release logs the button's own name, and nothing may be logged after it.
        EXPECT_EQ(fixture.LogLines().Lines().back(), c.button);
        EXPECT_EQ(fixture.SceneName(), "settings");
    }
}

TEST(OptionSettingsTest, WithoutTheRotationYesButtonTheMarksAreNeverFilled) {
    MenuFixture fixture;
    // Build is used in place of Start so that the object can be renamed before the frame in which
    // the labels would be filled.
    fixture.Build("settings");
    fixture.Object("imgRYes").SetName("imgRYesOld");
    fixture.Platform().RunFrame();
    // One object that cannot be found by its name leaves all seven labels unfilled, including
    // those of the other two groups.
    EXPECT_EQ(OptionMarks(fixture), (Strings(7, "scene")));
}

TEST(OptionSettingsTest, MenuStoresNothingAndReturns) {
    MenuFixture fixture;
    fixture.Start("settings");
    fixture.Click("Menu");
    EXPECT_EQ(fixture.SceneName(), "menu");
    // "GPS_ID" is left out on purpose: a release of "Menu" does store the leaderboard, as the
    // level tests above show.
    for (const char* key : {"RotateMap", "PotitionInd", "Control", "Level"}) {
        EXPECT_FALSE(fixture.Prefs().HasKey(key)) << key;
    }
    EXPECT_TRUE(fixture.LogLines().Contains("Menu"));
}

// ---- Steering sliders ----

struct SliderCase {
    // The label belonging to a slider is found by adding "Label" to this name.
    const char* slider;
    const char* key;
    // The raw position of the bar, from 0 to 1. This is what the store holds; the converted number
    // appears only in the label.
    float value;
    const char* label;
};

// The labels follow three formulas: "SliderMax" shows 70 * value, "SliderRotate" the value itself
// and "SliderStop" 75 + 15 * value. For example 0.2 gives 14, and 0.8 gives 75 + 12 = 87.
const SliderCase sliderCases[] = {
    {"SliderMax", "angleSpeedMax", 0.0f, "0"},   {"SliderMax", "angleSpeedMax", 0.2f, "14"},
    {"SliderMax", "angleSpeedMax", 0.5f, "35"},  {"SliderMax", "angleSpeedMax", 1.0f, "70"},
    {"SliderRotate", "rotSpeed", 0.0f, "0"},     {"SliderRotate", "rotSpeed", 0.5f, "0.5"},
    {"SliderRotate", "rotSpeed", 0.25f, "0.25"}, {"SliderRotate", "rotSpeed", 1.0f, "1"},
    {"SliderStop", "angleStop", 0.0f, "75"},     {"SliderStop", "angleStop", 0.5f, "82.5"},
    {"SliderStop", "angleStop", 0.8f, "87"},     {"SliderStop", "angleStop", 1.0f, "90"},
};

TEST(SteeringSlidersTest, FreshInstallationShowsTheDefaultsAndStoresThem) {
    MenuFixture fixture;
    // The defaults reach the store because the bars move to them. This needs a fixture whose bars
    // start somewhere else, since a bar already in place stores nothing.
    fixture.Start("settings");
    EXPECT_EQ(fixture.TextOf("SliderMaxLabel"), "14");
    EXPECT_EQ(fixture.TextOf("SliderRotateLabel"), "0.5");
    EXPECT_EQ(fixture.TextOf("SliderStopLabel"), "87");
    // Compared exactly, because the default must be stored as the very same float, neither rounded
    // nor converted to the number on the label.
    EXPECT_EQ(fixture.Prefs().GetFloat("angleSpeedMax", -1.0f), 0.2f);
    EXPECT_EQ(fixture.Prefs().GetFloat("rotSpeed", -1.0f), 0.5f);
    EXPECT_EQ(fixture.Prefs().GetFloat("angleStop", -1.0f), 0.8f);
    EXPECT_FLOAT_EQ(fixture.Slider("SliderMax").Value(), 0.2f);
    EXPECT_FLOAT_EQ(fixture.Slider("SliderRotate").Value(), 0.5f);
    EXPECT_FLOAT_EQ(fixture.Slider("SliderStop").Value(), 0.8f);
}

TEST(SteeringSlidersTest, MovingASliderShowsItsConvertedValueAndStoresTheRawOne) {
    for (const SliderCase& c : sliderCases) {
        SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(c.value));
        MenuFixtureDef def;
        // Away from every value of the table, so that each setting moves the bar.
        def.sliderStart = 0.123f;
        MenuFixture fixture(def);
        // The store holds the same 0.123 as the bar, so opening the screen leaves this bar where
        // it is and the SetValue below is its only move.
        fixture.Prefs().SetFloat(c.key, 0.123f);
        fixture.Start("settings");
        fixture.Slider(c.slider).SetValue(c.value);
        EXPECT_EQ(fixture.TextOf(std::string(c.slider) + "Label"), c.label);
        // The store gets the bar's raw position and not the shown number: for "SliderStop" at 0.8
        // it is 0.8, while the label says 87.
        EXPECT_EQ(fixture.Prefs().GetFloat(c.key, -1.0f), c.value);
    }
}

TEST(SteeringSlidersTest, StoredValueAtTheBarsPlaceWritesNothingAndShowsTheLabel) {
    MenuFixtureDef def;
    // 0.5 equals the default of "rotSpeed" but not 0.2 or 0.8, so one bar stays in place and the
    // other two move.
    def.sliderStart = 0.5f;
    MenuFixture fixture(def);
    fixture.Start("settings");
    // The turning slider's default is where the bar stands: no notification, so no write, but the label shows it.
    EXPECT_EQ(fixture.TextOf("SliderRotateLabel"), "0.5");
    // The key stays absent, so a later reader of "rotSpeed" must be able to fall back on the
    // default by itself.
    EXPECT_FALSE(fixture.Prefs().HasKey("rotSpeed"));
    // The other two moved.
    EXPECT_EQ(fixture.TextOf("SliderMaxLabel"), "14");
    EXPECT_EQ(fixture.TextOf("SliderStopLabel"), "87");

    // Setting the value it already holds writes nothing either.
    fixture.Prefs().SetFloat("angleStop", 0.3f);
    // The store was changed to 0.3 without the bar's knowledge, and the bar still stands at 0.8.
    // Setting 0.8 is therefore no move, and the 0.3 must survive; a write here would replace it.
    fixture.Slider("SliderStop").SetValue(0.8f);
    EXPECT_EQ(fixture.Prefs().GetFloat("angleStop", -1.0f), 0.3f);
    // A drag to a new place writes at once.
    fixture.Slider("SliderRotate").SetValue(0.75f);
    EXPECT_EQ(fixture.TextOf("SliderRotateLabel"), "0.75");
    EXPECT_EQ(fixture.Prefs().GetFloat("rotSpeed", -1.0f), 0.75f);
}

TEST(SteeringSlidersTest, StoredValuesOutOfRangeOrNotANumberAreBroughtBack) {
    struct Case {
        float stored;
        float barStart;
        float bar;
        const char* label;
        // What the store holds afterwards: corrected only when the bar moved.
        float kept;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values beyond the ends are brought to the nearest end: 1.7 and infinity to 1, and -3 to 0.
    // NaN has no nearest end and becomes the default 0.8. The two rows with -3 differ only in the
    // bar's start: from 0.5 the bar moves and 0 is stored, from 0 it does not and the -3 stays in
    // the store.
    const Case cases[] = {
        {1.7f, 0.0f, 1.0f, "90", 1.0f},
        {-3.0f, 0.5f, 0.0f, "75", 0.0f},
        {-3.0f, 0.0f, 0.0f, "75", -3.0f},
        {nan, 0.0f, 0.8f, "87", 0.8f},
        {std::numeric_limits<float>::infinity(), 0.0f, 1.0f, "90", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " from " + std::to_string(c.barStart));
        MenuFixtureDef def;
        def.sliderStart = c.barStart;
        MenuFixture fixture(def);
        fixture.Prefs().SetFloat("angleStop", c.stored);
        fixture.Start("settings");
        EXPECT_FLOAT_EQ(fixture.Slider("SliderStop").Value(), c.bar);
        EXPECT_EQ(fixture.TextOf("SliderStopLabel"), c.label);
        // An exact comparison works for the NaN row too, since the expected value there is 0.8.
        // NaN compares unequal even to itself, so a NaN left in the store would fail.
        EXPECT_EQ(fixture.Prefs().GetFloat("angleStop", -1.0f), c.kept);
        // The key is logged in each case, even where the store keeps the bad value.
        EXPECT_TRUE(fixture.LogLines().Contains("angleStop"));
    }
}

TEST(SteeringSlidersTest, AStoredValueWhereTheBarStartsShowsItsLabelFromTheStart) {
    // The bars start at 0 with an empty label, as the settings scene builds them.
    for (const SliderCase& c : sliderCases) {
        SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(c.value));
        MenuFixtureDef def;
        def.sliderStart = c.value;
        // The label begins empty, so the text checked below must have been written while the
        // screen opened, although the bar did not move and sent no notification.
        def.sliderText = "";
        MenuFixture fixture(def);
        fixture.Prefs().SetFloat(c.key, c.value);
        fixture.Start("settings");
        EXPECT_EQ(fixture.TextOf(std::string(c.slider) + "Label"), c.label);
        EXPECT_EQ(fixture.Prefs().GetFloat(c.key, -1.0f), c.value);
    }
}

TEST(SteeringSlidersTest, DraggingTheBarStoresEachNewPlace) {
    MenuFixture fixture;
    fixture.Start("settings");
    const engine::Rect bar = fixture.Object("SliderStop").GetComponent<engine::UiRect>()->ScreenRect();
    // Half the height keeps the pointer on the bar whichever way the screen's y axis runs.
    const float y = bar.y + bar.height * 0.5f;
    // The handle's centre travels the bar less the handle: its left end is value 0, its right end 1.
    fixture.Platform().PointerDown({bar.x + bar.width * 0.1f, y});
    // Pointer input is handled when a frame runs, so each pointer step is followed by one before
    // anything is checked.
    fixture.Platform().RunFrame();
    EXPECT_FLOAT_EQ(fixture.Slider("SliderStop").Value(), 0.0f);
    EXPECT_EQ(fixture.TextOf("SliderStopLabel"), "75");
    EXPECT_EQ(fixture.Prefs().GetFloat("angleStop", -1.0f), 0.0f);
    fixture.Platform().PointerMove({bar.x + bar.width * 0.5f, y});
    fixture.Platform().RunFrame();
    // The travel loses half a handle at each end, so the bar's middle is 0.5 whatever the handle's
    // width, and the label is 75 + 15 * 0.5 = 82.5.
    EXPECT_EQ(fixture.TextOf("SliderStopLabel"), "82.5");
    // Read while the pointer is still down: the store follows the drag and does not wait for the
    // release.
    EXPECT_EQ(fixture.Prefs().GetFloat("angleStop", -1.0f), 0.5f);
    fixture.Platform().PointerUp({bar.x + bar.width * 0.5f, y});
    fixture.Platform().RunFrame();
}

TEST(SteeringSlidersTest, LabelFormulasInSinglePrecision) {
    // Two steps make a label: the row's function converts the raw value, and LabelText turns the
    // number into text without trailing zeros.
    EXPECT_EQ(SteeringSlider::LabelText(setMax::row.label(0.2f)), "14");
    EXPECT_EQ(SteeringSlider::LabelText(setStop::row.label(0.5f)), "82.5");
    EXPECT_EQ(SteeringSlider::LabelText(setStop::row.label(0.8f)), "87");
    EXPECT_EQ(SteeringSlider::LabelText(setRotate::row.label(0.3f)), "0.3");
    // 0.33333334 * 70 is about 23.333334, and the text keeps seven significant digits: "23.33333".
    EXPECT_EQ(SteeringSlider::LabelText(setMax::row.label(0.33333334f)), "23.33333");
    // The defaults are compared exactly, since a bar counts as unmoved only when it already holds
    // the same value.
    EXPECT_EQ(setMax::row.defaultValue, 0.2f);
    EXPECT_EQ(setRotate::row.defaultValue, 0.5f);
    EXPECT_EQ(setStop::row.defaultValue, 0.8f);
}

}  // namespace
}  // namespace kite::game
