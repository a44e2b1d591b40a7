/*
 * Exercises the touch that ends a run: the time text, the stop with its sound, buttons and advert,
 * and the records it stores. FindFnTest starts a scene, leaves only the finish in the course
 * lists, switches the run on, then touches the finish and reads the screen, the sounds and the
 * advert count. FindFnOutcomeTest does the same for each row of a table, storing values first and
 * comparing them afterwards. Lists, run flag and clock are statics of GloballObj, so they are set
 * after Start and before the touch.
 */
#include "game/run/find_fn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/fixtures/menu_fake_ads.h"
#include "game/fixtures/run_fixture.h"

namespace kite::game {
namespace {

using base::Vector3;
using fixtures::RunFixture;

TEST(FindFnTimeTextTest, MinutesAndSecondsWithLeadingZeros) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // Minutes are not capped at 59: 6000 s reads 100:00. A negative time reads 00:00.
    const Case cases[] = {{0, "00:00"},   {9, "00:09"},   {59, "00:59"},    {75, "01:15"}, {599, "09:59"},
                          {600, "10:00"}, {605, "10:05"}, {6000, "100:00"}, {-5, "00:00"}, {3599, "59:59"}};
    for (const Case& c : cases) {
        EXPECT_EQ(findFn::TimeText(c.seconds), c.text) << c.seconds;
    }
}

// A finish on its own: the course's controls are taken as punched, so its head is the finish.
class FindFnTest : public ::testing::Test {
protected:
    void StartAtFinish() {
        fixture.Start();
        if (!fixture.Has("Finish(Clone)")) {
            // Courses whose tables wait for their terrain get a finish of their own.
            fixture.Scene().Spawn(fixture.FinishTemplate(), {10.0f, 1.0f, 10.0f}, base::Quaternion::Identity());
            fixture.Platform().RunFrame();
        }
        // Both lists are filled, so the finish is at the head whichever one the stored rank
        // selects.
        GloballObj::dist->assign({"Finish(Clone)"});
        GloballObj::dst1->assign({"Finish(Clone)"});
        GloballObj::isRun = true;
        fixture.Audio().calls.clear();
        fixture.Prefs().SetInt("Level", level);
    }

    void Finish(int32_t seconds) {
        // The finish takes its time from iTime, so the clock is set before the touch.
        GloballObj::iTime = seconds;
        fixture.Touch("Finish(Clone)");
    }

    // Adverts shown: one is loaded and due, so every offer shows one.
    int Adverts() const { return ads.ads.Shows(); }

    int32_t level = 2;
    RunFixture fixture;
    fixtures::FakeAdServices ads;

    void SetUp() override {
        ads.Install(fixture.Platform().GetEngine());
        ads.ads.loadAtOnce = true;
        GloballObj::RequestInterstitial(fixture.Platform().GetEngine());
    }
};

TEST_F(FindFnTest, FinishStopsTheRunShowsTheTimeAndTheRunButtons) {
    StartAtFinish();
    const Vector3 reloadHidden = fixture.Object("reload").GetTransform().Position();
    Finish(75);
    EXPECT_FALSE(GloballObj::isRun);
    EXPECT_EQ(fixture.TextOf("Watch"), "01:15");
    EXPECT_TRUE(GloballObj::isVisR);
    // Showing is a shift of 10000 along x from the hidden place; for pause and menu that is -8220
    // to 1780.
    EXPECT_EQ(fixture.Object("reload").GetTransform().Position(), reloadHidden + Vector3(10000.0f, 0.0f, 0.0f));
    EXPECT_EQ(fixture.Object("pause").GetTransform().Position(), Vector3(1780.0f, 260.0f, 0.0f));
    EXPECT_EQ(fixture.Object("menu").GetTransform().Position(), Vector3(1780.0f, 100.0f, 0.0f));
    EXPECT_EQ(fixture.Audio().Plays("Finish(Clone)", "finish"), 1);
    EXPECT_EQ(Adverts(), 1);
    EXPECT_TRUE(GloballObj::dst1->empty());

    // Once finished, the finish does nothing more.
    Finish(80);
    EXPECT_EQ(fixture.TextOf("Watch"), "01:15");
    EXPECT_EQ(fixture.Audio().Plays("Finish(Clone)", "finish"), 1);
    EXPECT_EQ(Adverts(), 1);
}

TEST_F(FindFnTest, RunButtonsAlreadyShownStayWhereTheyAre) {
    StartAtFinish();
    // The flag says the shift was already made; a second one would push the buttons 10000 too far.
    GloballObj::isVisR = true;
    const Vector3 before = fixture.Object("menu").GetTransform().Position();
    Finish(75);
    EXPECT_EQ(fixture.Object("menu").GetTransform().Position(), before);
}

TEST_F(FindFnTest, ControlsLeftToPunchMakeTheFinishDoNothing) {
    StartAtFinish();
    // The finish is in the list but not at its head, and a touch leaves both entries in place.
    GloballObj::dst1->assign({"KP_5(Clone)", "Finish(Clone)"});
    Finish(75);
    EXPECT_TRUE(GloballObj::isRun);
    EXPECT_EQ(fixture.TextOf("Watch"), "00:00");
    EXPECT_TRUE(fixture.Audio().calls.empty());
    EXPECT_EQ(Adverts(), 0);
    EXPECT_EQ(GloballObj::dst1->size(), 2u);
}

TEST_F(FindFnTest, OnlyTheFinishObjectFinishes) {
    StartAtFinish();
    fixture.Object("Finish(Clone)").SetName("Finish");
    // The list head is renamed along with the object, so the only thing that stops the finish is
    // that its name is not Finish(Clone).
    GloballObj::dst1->assign({"Finish"});
    GloballObj::iTime = 75;
    fixture.Touch("Finish");
    EXPECT_TRUE(GloballObj::isRun);
    EXPECT_EQ(Adverts(), 0);
}

TEST_F(FindFnTest, AfterTimeOutTheFinishSoundsAndOffersAnAdvertButRecordsNothing) {
    StartAtFinish();
    // Switched off after the setup switched it on: the finish is still at the head, but the run
    // has ended. The watch then keeps 00:00 instead of showing 01:15.
    GloballObj::isRun = false;
    Finish(75);
    EXPECT_EQ(fixture.TextOf("Watch"), "00:00");
    EXPECT_FALSE(fixture.Prefs().HasKey("DistTime0"));
    EXPECT_FALSE(fixture.Prefs().HasKey("LevelDo1"));
    EXPECT_FALSE(GloballObj::isVisR);
    EXPECT_EQ(fixture.Audio().Plays("Finish(Clone)", "finish"), 1);
    EXPECT_EQ(Adverts(), 1);
}

TEST_F(FindFnTest, WithoutAdvertsTheFinishStillWorks) {
    fixture.Platform().GetEngine().SetAds(nullptr);
    GloballObj::interstitial = nullptr;
    StartAtFinish();
    Finish(75);
    EXPECT_FALSE(GloballObj::isRun);
}

// What a finish writes, for the course the stored choice names.
struct Outcome {
    const char* name;
    const char* map;
    const char* dist;
    std::optional<int32_t> rang;
    std::optional<int32_t> distNum;
    int32_t level;
    int32_t seconds;
    std::optional<int32_t> bestBefore;
    std::optional<int32_t> unlockBefore;
    const char* bestKey;
    std::optional<int32_t> bestAfter;
    const char* unlockKey;
    std::optional<int32_t> unlockAfter;
};

class FindFnOutcomeTest : public ::testing::TestWithParam<Outcome> {};

TEST_P(FindFnOutcomeTest, WritesBestTimeAndUnlock) {
    const Outcome& c = GetParam();
    // Statics outlive a test, so they are reset before the fixture is built; a course left by
    // another row must not answer for one this row leaves unset.
    GloballObj::ResetForTests();
    RunFixture fixture;
    if (c.map != nullptr) {
        fixture.Prefs().SetString("Map", c.map);
    }
    if (c.dist != nullptr) {
        fixture.Prefs().SetString("Dist", c.dist);
    }
    if (c.rang) {
        fixture.Prefs().SetInt("Rang", *c.rang);
    }
    if (c.distNum) {
        fixture.Prefs().SetInt("DistNum", *c.distNum);
    }
    if (c.bestBefore) {
        fixture.Prefs().SetInt(c.bestKey, *c.bestBefore);
    }
    if (c.unlockBefore) {
        fixture.Prefs().SetInt(c.unlockKey, *c.unlockBefore);
    }
    fixture.Prefs().SetInt("Level", c.level);
    fixture.Start();
    if (!fixture.Has("Finish(Clone)")) {
        fixture.Scene().Spawn(fixture.FinishTemplate(), {10.0f, 1.0f, 10.0f}, base::Quaternion::Identity());
        fixture.Platform().RunFrame();
    }
    GloballObj::dist->assign({"Finish(Clone)"});
    GloballObj::dst1->assign({"Finish(Clone)"});
    GloballObj::isRun = true;
    GloballObj::iTime = c.seconds;
    fixture.Touch("Finish(Clone)");

    auto read = [&](const char* key) -> std::optional<int32_t> {
        if (!fixture.Prefs().HasKey(key)) {
            return std::nullopt;
        }
        return fixture.Prefs().GetInt(key, -1);
    };
    EXPECT_EQ(read(c.bestKey), c.bestAfter) << c.bestKey;
    EXPECT_EQ(read(c.unlockKey), c.unlockAfter) << c.unlockKey;
    // The time is shown even in rows where nothing is stored.
    EXPECT_EQ(fixture.TextOf("Watch"), findFn::TimeText(c.seconds));
}

// The unlock value is the rank of the finished course, kept only when it is higher: 1 rises to 3
// after rank 3, while 4 stays 4. Rank 0 and rank 9 unlock nothing. A time needs level 2 and a
// course number in range, so -3 and 21 store none, and it replaces a stored one only when lower:
// 511 beats 512, 900 does not. The two records are independent: an amateur run still unlocks, and
// rank 9 still stores its time.
const Outcome outcomes[] = {
    {"HillsThreeRaisesUnlock", "Three hills", "Distance 3", 3, 12, 1, 700, {}, 1, "DistTime12", {}, "LevelDo3", 3},
    {"HillsThreeKeepsHigherUnlock", "Three hills", "Distance 3", 3, 12, 1, 700, {}, 4, "DistTime12", {}, "LevelDo3", 4},
    {"BeginnerNeverUnlocks", "Three hills", "For beginer", 0, 9, 1, 700, {}, {}, "DistTime9", {}, "LevelDo3", {}},
    {"EliteStoresFirstTime", "Three swamps", "Distance 3", 3, 7, 2, 512, {}, {}, "DistTime7", 512, "LevelDo2", 3},
    {"AmateurStoresNoTime", "Three swamps", "Distance 3", 3, 7, 1, 512, {}, {}, "DistTime7", {}, "LevelDo2", 3},
    {"EqualTimeIsNoBetter", "Three swamps", "Distance 3", 3, 7, 2, 512, 512, 3, "DistTime7", 512, "LevelDo2", 3},
    {"LowerTimeReplaces", "Three swamps", "Distance 3", 3, 7, 2, 511, 512, 3, "DistTime7", 511, "LevelDo2", 3},
    {"HigherTimeKeepsBest", "Three swamps", "Distance 3", 3, 7, 2, 900, 512, 3, "DistTime7", 512, "LevelDo2", 3},
    {"LevelOutOfRangeStoresNoTime", "Study map", "Distance 1", 1, 1, 7, 300, {}, {}, "DistTime1", {}, "LevelDo1", 1},
    // Nothing chosen yet: the beginner course of the first map was run, and is what the finish records.
    {"FreshInstallFilesTheBeginnerCourse", nullptr, nullptr, {}, {}, 2, 300, {}, {}, "DistTime0", 300, "LevelDo1", {}},
    {"FreshInstallLeavesDistanceOneUntimed", nullptr, nullptr, {}, {}, 2, 300, {}, {}, "DistTime1", {}, "LevelDo1", {}},
    {"CourseNumberOutOfRange", "Study map", "For beginer", 0, -3, 2, 300, {}, {}, "DistTime-3", {}, "LevelDo1", {}},
    {"CourseNumberPastTheLast", "Study map", "For beginer", 0, 21, 2, 300, {}, {}, "DistTime21", {}, "LevelDo1", {}},
    {"RankOutOfRange", "Study map", "Distance 1", 9, 1, 2, 300, {}, {}, "DistTime1", 300, "LevelDo1", {}},
    {"UnknownMapStillKeepsTheTime", "Moon", "Distance 1", 1, 5, 2, 300, {}, {}, "DistTime5", 300, "LevelDo1", {}},
    // A distance that is no course of its map, with nothing else chosen: the scene ran the map's own first course,
    // and the finish files the run under that course.
    {"UnknownDistanceFilesTheCourseRun",
     "Three hills",
     "Distance 9",
     {},
     {},
     2,
     300,
     {},
     {},
     "DistTime10",
     300,
     "LevelDo3",
     1},
};

// Row names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Finishes, FindFnOutcomeTest, ::testing::ValuesIn(outcomes),
                         [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kite::game
