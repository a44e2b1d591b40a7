/*
 * Checks the static state that the game's scripts share: its starting values, what refresh
 * rebuilds between runs and what it leaves alone, and how the lists of control names are shared.
 * refresh puts new lists in place of the old ones and does not refill them, so a script that
 * picked a list earlier keeps its own. As the state is static it outlives a test, and the fixture
 * resets it before and after each one.
 */
#include "game/state/globall_obj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/memory_pref_store.h"
#include "game/fixtures/menu_fake_ads.h"
#include "game/state/config.h"
#include "game/state/control_order.h"
#include "game/state/pref_keys.h"

namespace kite::game {
namespace {

// The expected names are spelled out here and not taken from the game, so a renamed or reordered
// control fails the comparison.
const std::vector<std::string> fullOrder = {"Start(Clone)", "KP_1(Clone)", "KP_2(Clone)",  "KP_3(Clone)",
                                            "KP_4(Clone)",  "KP_5(Clone)", "KP_6(Clone)",  "KP_7(Clone)",
                                            "KP_8(Clone)",  "KP_9(Clone)", "KP_10(Clone)", "Finish(Clone)"};
// The same order cut down to five controls: 7 names against the 12 of the full list.
const std::vector<std::string> beginnerOrder = {"Start(Clone)", "KP_1(Clone)", "KP_2(Clone)",  "KP_3(Clone)",
                                                "KP_4(Clone)",  "KP_5(Clone)", "Finish(Clone)"};

class GloballObjTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a test from seeing what an earlier one left, and keeps this
    // suite from leaking into others in the same process.
    void SetUp() override { GloballObj::ResetForTests(); }
    void TearDown() override { GloballObj::ResetForTests(); }

    // Puts every field the reset of a run must leave alone, and the ones it must reset, away from their start.
    static void Disturb() {
        // Changes the list behind the pointer, not the pointer, so everyone holding this list sees
        // the name go.
        GloballObj::dist->erase(GloballObj::dist->begin());
        GloballObj::dst1->clear();
        GloballObj::isRun = true;
        GloballObj::iTime = 512;
        GloballObj::ctrTime = 33.5f;
        GloballObj::isVisL = true;
        GloballObj::isVisR = true;
        GloballObj::handX = -7.0f;
        GloballObj::handY = 9.0f;
        GloballObj::KSpeed = 0.4f;
        GloballObj::KeySpeed = 4;
        GloballObj::listSpeedInd = {1, 2};
        GloballObj::listSpeedK = {0.8f, 0.4f};
        GloballObj::znaks = &GloballObj::znaks3_2;
    }

    // Each test gets a new fixture object and with it an empty store.
    engine::MemoryPrefStore prefs;
};

// Sees the state after SetUp has reset it, so these are the values ResetForTests gives.
TEST_F(GloballObjTest, InitialValues) {
    EXPECT_FALSE(GloballObj::isAuthGPS);
    EXPECT_FALSE(GloballObj::isDown);
    ASSERT_NE(GloballObj::dist, nullptr);
    ASSERT_NE(GloballObj::dst1, nullptr);
    EXPECT_EQ(*GloballObj::dist, fullOrder);
    EXPECT_EQ(*GloballObj::dst1, beginnerOrder);
    EXPECT_TRUE(GloballObj::listSpeedInd.empty());
    EXPECT_TRUE(GloballObj::listSpeedK.empty());
    EXPECT_EQ(GloballObj::KSpeed, 1.0f);
    EXPECT_EQ(GloballObj::KeySpeed, 0);
    EXPECT_FALSE(GloballObj::isMain);
    EXPECT_TRUE(GloballObj::isSpeed);
    EXPECT_EQ(GloballObj::interstitial, nullptr);
    EXPECT_EQ(GloballObj::timeAd, 300);
    EXPECT_EQ(GloballObj::handX, 0.0f);
    EXPECT_EQ(GloballObj::handY, 0.0f);
    EXPECT_FALSE(GloballObj::isVisL);
    EXPECT_FALSE(GloballObj::isVisR);
    // Without a course the symbols are an empty list, not a null pointer.
    ASSERT_NE(GloballObj::znaks, nullptr);
    EXPECT_TRUE(GloballObj::znaks->empty());
    EXPECT_FALSE(GloballObj::isRun);
    EXPECT_EQ(GloballObj::iTime, 0);
    EXPECT_EQ(GloballObj::ctrTime, 0.0f);
    EXPECT_EQ(GloballObj::adUnitId, config::adUnitId);
    EXPECT_EQ(GloballObj::appId, config::appId);
}

TEST_F(GloballObjTest, RefreshRebuildsListsClearsRunAndStoresFirstControl) {
    struct Case {
        const char* name;
        bool disturb;
        int32_t storedKp;
    };
    const Case cases[] = {{"fresh state", false, 0}, {"after a run", true, 7}, {"counter far out", true, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the static state for each case, but prefs is kept: the control stored by one case
        // is still there in the next.
        GloballObj::ResetForTests();
        if (c.disturb) {
            Disturb();
            prefs.Set(keys::kp, c.storedKp);
        }
        GloballObj::refresh(prefs);
        EXPECT_EQ(*GloballObj::dist, fullOrder);
        EXPECT_EQ(*GloballObj::dst1, beginnerOrder);
        EXPECT_FALSE(GloballObj::isRun);
        // The fallback 0 differs from the expected 1, so a key that refresh failed to write cannot
        // pass. Stored values of 7 and -3 must both be replaced.
        EXPECT_EQ(prefs.Get(keys::kp, 0), 1);
    }
}

TEST_F(GloballObjTest, RefreshLeavesClockPanelsMarkerAndSymbolsAlone) {
    Disturb();
    GloballObj::refresh(prefs);
    // A second call starts from lists that are already full, and must neither add names twice nor
    // touch the other fields.
    GloballObj::refresh(prefs);
    EXPECT_EQ(GloballObj::iTime, 512);
    EXPECT_EQ(GloballObj::ctrTime, 33.5f);
    EXPECT_TRUE(GloballObj::isVisL);
    EXPECT_TRUE(GloballObj::isVisR);
    EXPECT_EQ(GloballObj::handX, -7.0f);
    EXPECT_EQ(GloballObj::handY, 9.0f);
    EXPECT_EQ(GloballObj::KSpeed, 0.4f);
    EXPECT_EQ(GloballObj::KeySpeed, 4);
    EXPECT_EQ(GloballObj::listSpeedInd.size(), 2u);
    EXPECT_EQ(GloballObj::znaks, &GloballObj::znaks3_2);
    EXPECT_EQ(*GloballObj::dist, fullOrder);
    EXPECT_EQ(*GloballObj::dst1, beginnerOrder);
}

TEST_F(GloballObjTest, ScriptHoldingTheOldListKeepsIt) {
    // For rank 0 this is the same list as dst1, not a copy, until refresh replaces dst1.
    const NameList held = ControlOrderFor(0);
    held->erase(held->begin());
    GloballObj::refresh(prefs);
    // The holder sees its own, shortened list; the game state has a new full one.
    EXPECT_NE(held, GloballObj::dst1);
    EXPECT_EQ(held->size(), beginnerOrder.size() - 1);
    EXPECT_EQ(held->front(), "KP_1(Clone)");
    EXPECT_EQ(*GloballObj::dst1, beginnerOrder);
    // Emptying the old list must not reach the new one, which shows that the two share no storage.
    held->clear();
    EXPECT_EQ(*GloballObj::dst1, beginnerOrder);
}

TEST_F(GloballObjTest, ListsAreSharedBetweenScriptsThatPickThem) {
    struct Case {
        int32_t rang;
        size_t names;
    };
    // Only rank 0 picks the beginner list. Every other value tried gets the full one, even 9 and
    // -1, which belong to no course.
    const Case cases[] = {{0, 7}, {1, 12}, {3, 12}, {5, 12}, {9, 12}, {-1, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rang);
        // The previous case took a name off the shared list. Without new lists, rank 3 would find
        // 11 names where 12 are expected.
        GloballObj::refresh(prefs);
        const NameList first = ControlOrderFor(c.rang);
        const NameList second = ControlOrderFor(c.rang);
        ASSERT_EQ(first->size(), c.names);
        first->erase(first->begin());
        // The name was removed through first, yet second starts at KP_1 as well: both calls
        // returned the same list.
        EXPECT_EQ(second->front(), "KP_1(Clone)");
        EXPECT_EQ(second->size(), c.names - 1);
    }
}

// Moves the fields away from their start, those Disturb leaves out included, so that a field the
// reset forgets shows up. A field added to GloballObj needs a line here or in Disturb.
TEST_F(GloballObjTest, ResetForTestsRestoresEveryField) {
    Disturb();
    GloballObj::isAuthGPS = true;
    GloballObj::isDown = true;
    GloballObj::isMain = true;
    GloballObj::isSpeed = false;
    GloballObj::timeAd = 5;
    GloballObj::adUnitId = "unit";
    GloballObj::appId = "app";
    // Declared in the test, so it is still alive when the reset below lets go of the interstitial
    // it created.
    fixtures::FakeAds ads;
    GloballObj::interstitial = ads.CreateInterstitial("unit");
    GloballObj::ResetForTests();
    EXPECT_FALSE(GloballObj::isAuthGPS);
    EXPECT_FALSE(GloballObj::isDown);
    EXPECT_FALSE(GloballObj::isMain);
    EXPECT_TRUE(GloballObj::isSpeed);
    EXPECT_EQ(GloballObj::timeAd, 300);
    EXPECT_EQ(GloballObj::adUnitId, config::adUnitId);
    EXPECT_EQ(GloballObj::appId, config::appId);
    EXPECT_EQ(GloballObj::interstitial, nullptr);
    EXPECT_EQ(*GloballObj::dist, fullOrder);
    EXPECT_EQ(*GloballObj::dst1, beginnerOrder);
    EXPECT_FALSE(GloballObj::isRun);
    EXPECT_EQ(GloballObj::iTime, 0);
    EXPECT_EQ(GloballObj::ctrTime, 0.0f);
    EXPECT_FALSE(GloballObj::isVisL);
    EXPECT_FALSE(GloballObj::isVisR);
    EXPECT_EQ(GloballObj::handX, 0.0f);
    EXPECT_EQ(GloballObj::handY, 0.0f);
    EXPECT_EQ(GloballObj::KSpeed, 1.0f);
    EXPECT_EQ(GloballObj::KeySpeed, 0);
    EXPECT_TRUE(GloballObj::listSpeedInd.empty());
    EXPECT_TRUE(GloballObj::listSpeedK.empty());
    // Disturb pointed znaks at a course's list; the reset must point it back to an empty one, not
    // empty the course's own.
    EXPECT_TRUE(GloballObj::znaks->empty());
}

}  // namespace
}  // namespace kite::game
