/*
 * Checks the names under which preferences are stored. Numbered keys are built by functions from a
 * prefix and a number, while the other keys are constants that carry a name. The first test ties
 * the two kinds together, so that a level key built from its number reaches the same entry as the
 * constant for that level. The second keeps any two of the listed constants from sharing one entry
 * and pins a few spellings.
 */
#include "game/state/pref_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace kite::game {
namespace {

TEST(PrefKeysTest, NumberedKeysAreThePrefixAndTheDecimalNumber) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {keys::DistTimeKey(0), "DistTime0"},   {keys::DistTimeKey(7), "DistTime7"},
        {keys::DistTimeKey(20), "DistTime20"}, {keys::DistTimeKey(-3), "DistTime-3"},
        {keys::LevelDoKey(1), "LevelDo1"},     {keys::LevelDoKey(4), "LevelDo4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
    // A value saved under the built key is found through the constant only while both give the
    // same text.
    EXPECT_EQ(keys::LevelDoKey(1), keys::levelDo1.name);
    EXPECT_EQ(keys::LevelDoKey(2), keys::levelDo2.name);
    EXPECT_EQ(keys::LevelDoKey(3), keys::levelDo3.name);
    EXPECT_EQ(keys::LevelDoKey(4), keys::levelDo4.name);
}

TEST(PrefKeysTest, EveryKeyHasItsOwnName) {
    const std::string_view names[] = {
        keys::map.name,           keys::dist.name,      keys::rang.name,
        keys::distNum.name,       keys::kp.name,        keys::isRun.name,
        keys::dialog.name,        keys::sound.name,     keys::level.name,
        keys::control.name,       keys::rotateMap.name, keys::potitionInd.name,
        keys::angleSpeedMax.name, keys::rotSpeed.name,  keys::angleStop.name,
        keys::symbol.name,        keys::gpsId.name,     keys::lastAd.name,
        keys::consentAds.name,    keys::isInEEA.name,   keys::levelDo1.name,
        keys::levelDo2.name,      keys::levelDo3.name,  keys::levelDo4.name,
    };
    std::set<std::string_view> distinct;
    for (std::string_view name : names) {
        EXPECT_FALSE(name.empty());
        // The second member of insert's result is false when the set already holds that text, so a
        // repeated name fails here and is printed.
        EXPECT_TRUE(distinct.insert(name).second) << name;
    }
    // Spelling and letter case are compared exactly, because a changed name would no longer find
    // values stored under the old one.
    EXPECT_EQ(keys::kp.name, "KP");
    EXPECT_EQ(keys::potitionInd.name, "PotitionInd");
    EXPECT_EQ(keys::gpsId.name, "GPS_ID");
    EXPECT_EQ(keys::isInEEA.name, "isInEEA");
}

}  // namespace
}  // namespace kite::game
