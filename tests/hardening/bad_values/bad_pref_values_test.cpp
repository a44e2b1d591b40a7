// Every preference key holding a value the game never writes (another type, out of range, not a number, a huge
// string, a path where a map name belongs): each scene that reads the key is loaded from a real SQLite store and its
// scripts run for a while. Nothing may crash, and where a key's reader can be watched it must behave as if the key
// held its default.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "base/log.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/menus/course_buttons.h"
#include "game/menus/sel_dist.h"
#include "game/movement/runner_settings.h"
#include "game/movement/steering_tuning.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "hardening/common/game_harness.h"
#include "hardening/common/temp_folder.h"

namespace kite::hardening {
namespace {

using Value = std::variant<int32_t, float, std::string>;
using Visit = void (*)(GameHarness& game);
// What a key's reader made of the stored value, as text that two runs can be compared by.
using Observe = std::string (*)(GameHarness& game);

// The scenes that read a key, each loaded and played the way a player would.
void VisitStart(GameHarness& game) {
    ASSERT_TRUE(game.Load("start"));
    // Long enough for the region answer and the step to the menu.
    game.Platform().RunFrames(45);
}

void VisitMenu(GameHarness& game) {
    ASSERT_TRUE(game.Load("menu"));
    game.Platform().RunFrames(5);
}

void VisitPlay(GameHarness& game) {
    VisitMenu(game);
    ASSERT_TRUE(game.Tap("Play"));
    game.Platform().RunFrames(5);
}

void VisitSelect(GameHarness& game) {
    ASSERT_TRUE(game.Load("select"));
    game.Platform().RunFrames(5);
}

void VisitSettings(GameHarness& game) {
    ASSERT_TRUE(game.Load("settings"));
    game.Platform().RunFrames(5);
}

void VisitDemonstrate(GameHarness& game) {
    ASSERT_TRUE(game.Load("Demonstrate"));
    game.Platform().RunFrames(15);
}

// The run scene through its countdown, a second of running, the panels, pause and resume, and the leave and reload
// dialogs, each answered no.
void VisitRun(GameHarness& game) {
    ASSERT_TRUE(game.Load("Study map"));
    game.Platform().RunFrames(2);
    if (game.Tap("StartBtn")) {
        // The countdown is three seconds; a run scene without its course never starts.
        game.Platform().RunUntil([] { return game::GloballObj::isRun; }, 100);
    }
    game.Platform().SetKey(engine::Key::UpArrow, true);
    game.Platform().RunFrames(20);
    game.Platform().SetKey(engine::Key::UpArrow, false);
    game.Tap("TapArea");
    game.Tap("pause");
    game.Tap("pause");
    game.Tap("menu");
    game.Tap("No");
    game.Tap("reload");
    game.Tap("No");
    game.Platform().RunFrames(2);
}

std::string ObserveScene(GameHarness& game) {
    return game.SceneName();
}

std::string ObserveRunnerSettings(GameHarness& game) {
    base::Log log;
    const game::RunnerSettings settings = game::RunnerSettings::Read(game.Prefs(), log);
    return "control " + std::to_string(settings.ctrPlaer) + ", level " + std::to_string(settings.lvl);
}

std::string ObserveTuning(GameHarness& game) {
    base::Log log;
    const game::SteeringTuning tuning = game::SteeringTuning::Read(game.Prefs(), log);
    std::ostringstream text;
    text << "angleMax " << tuning.angleMax << ", anglStop " << tuning.anglStop << ", rotSpeed " << tuning.rotSpeed;
    return text.str();
}

std::string ObserveViewer(GameHarness& game) {
    VisitDemonstrate(game);
    // Where on the ground: the height is the runner settling on it, which the physics decides.
    const base::Vector3 at = game.PositionOf("Runner");
    std::ostringstream text;
    text << "runner at x " << at.x << ", z " << at.z;
    return text.str();
}

std::string ObserveUnlocks(GameHarness& game) {
    VisitSelect(game);
    std::string open;
    for (const game::CourseButtonRow& row : game::CourseButtons()) {
        const engine::GameObject* object = game.Platform().GetEngine().Scenes().ActiveScene()->Find(row.name);
        const game::SelDist* button = object != nullptr ? object->GetComponent<game::SelDist>() : nullptr;
        open += button == nullptr ? '?' : (button->IsActive() ? '1' : '0');
    }
    return open;
}

enum class Type { Int, Float, String };

struct KeyRow {
    std::string key;
    Type type = Type::Int;
    std::vector<Visit> visits = {};
    // Run after the visits; nullptr where nothing the reader does can be watched from outside.
    Observe observe = nullptr;
    // The reader turns numbers outside the key's range into its default too (else it clamps them, or the game gives
    // them a meaning of their own, and only the other type and NaN read as the default).
    bool rangeDefaults = false;
};

struct BadValue {
    std::string label;
    Value value;
    // Read as the key's default, however the reader treats the range.
    bool alwaysDefault = false;
    // Outside the key's range.
    bool outOfRange = false;
};

std::vector<BadValue> BadValuesOf(Type type) {
    const std::string huge(1 << 20, 'x');
    std::string bytes = "Study map";
    bytes += '\0';
    bytes += "\xff\xfe../";
    switch (type) {
        case Type::Int:
            return {{"AString", Value(std::string("1")), true},
                    {"AFloat", Value(1.0f), true},
                    {"MinusOne", Value(int32_t{-1}), false, true},
                    {"Lowest", Value(std::numeric_limits<int32_t>::min()), false, true},
                    {"Highest", Value(std::numeric_limits<int32_t>::max()), false, true}};
        case Type::Float:
            return {{"AnInt", Value(int32_t{1}), true},
                    {"AString", Value(std::string("0.5")), true},
                    {"NaN", Value(std::numeric_limits<float>::quiet_NaN()), true},
                    {"Infinity", Value(std::numeric_limits<float>::infinity()), false, true},
                    {"MinusOne", Value(-1.0f), false, true}};
        case Type::String:
            return {{"AnInt", Value(int32_t{1}), true},
                    {"Huge", Value(huge), false, true},
                    {"Empty", Value(std::string()), false, true},
                    {"UpAndOut", Value(std::string("../../etc/passwd")), false, true},
                    {"AbsolutePath", Value(std::string("/tmp/x")), false, true},
                    {"NulAndBadBytes", Value(bytes), false, true}};
    }
    return {};
}

const std::vector<KeyRow>& Keys() {
    static const std::vector<KeyRow> rows = [] {
        std::vector<KeyRow> keys = {
            // Play falls back to the first map's scene for a map the game does not have.
            {"Map", Type::String, {VisitSelect, VisitSettings, VisitRun, VisitPlay}, ObserveScene, true},
            {"Dist", Type::String, {VisitMenu, VisitSettings, VisitRun}},
            {"Rang", Type::Int, {VisitSettings, VisitRun}},
            {"DistNum", Type::Int, {VisitRun}},
            {"KP", Type::Int, {VisitRun}},
            {"isRun", Type::Int, {VisitRun}},
            {"Dialog", Type::Int, {VisitRun}},
            {"Sound", Type::String, {VisitMenu, VisitRun}},
            {"Level", Type::Int, {VisitSettings, VisitRun}, ObserveRunnerSettings, true},
            {"Control", Type::Int, {VisitSettings, VisitRun}, ObserveRunnerSettings, true},
            {"RotateMap", Type::Int, {VisitSettings, VisitRun}},
            {"PotitionInd", Type::Int, {VisitSettings, VisitRun}},
            {"angleSpeedMax", Type::Float, {VisitSettings, VisitRun}, ObserveTuning},
            {"rotSpeed", Type::Float, {VisitSettings, VisitRun}, ObserveTuning},
            {"angleStop", Type::Float, {VisitSettings, VisitRun}, ObserveTuning},
            // A card with no viewpoint leaves the viewer where the scene put it: no default to compare with.
            {"Symbol", Type::Int, {}, ObserveViewer},
            {"GPS_ID", Type::String, {VisitSettings}},
            {"lastAd", Type::Int, {VisitStart, VisitMenu, VisitPlay}},
            {"ConsentAds", Type::Int, {VisitStart, VisitMenu}},
            {"isInEEA", Type::Int, {VisitStart, VisitMenu}},
        };
        for (int map = 1; map <= 4; ++map) {
            keys.push_back({game::keys::LevelDoKey(map), Type::Int, {}, ObserveUnlocks});
        }
        for (const int course : {0, 1, 20}) {
            keys.push_back({game::keys::DistTimeKey(course), Type::Int, {VisitSelect}});
        }
        return keys;
    }();
    return rows;
}

struct Case {
    const KeyRow* key = nullptr;
    BadValue bad;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const KeyRow& key : Keys()) {
        for (BadValue& bad : BadValuesOf(key.type)) {
            cases.push_back({&key, std::move(bad)});
        }
    }
    return cases;
}

void Store(engine::PrefStore& prefs, const std::string& key, const Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        prefs.SetInt(key, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        prefs.SetFloat(key, *real);
    } else {
        prefs.SetString(key, std::get<std::string>(value));
    }
}

// A game on a preference file in a folder of its own; the file is opened again, so the bad value has made the
// round trip through SQLite as it would between two launches.
std::unique_ptr<GameHarness> GameWith(const TempFolder& folder, const std::string& key, const Value* value) {
    const std::filesystem::path file = folder.Path() / "prefs.sqlite3";
    static base::Log storeLog;
    if (value != nullptr) {
        const std::unique_ptr<engine::SqlitePrefStore> writer = engine::SqlitePrefStore::Open(file, storeLog);
        EXPECT_NE(writer, nullptr);
        if (writer != nullptr) {
            Store(*writer, key, *value);
        }
    }
    std::unique_ptr<engine::SqlitePrefStore> store = engine::SqlitePrefStore::Open(file, storeLog);
    EXPECT_NE(store, nullptr);
    return std::make_unique<GameHarness>(std::move(store));
}

// What the reader makes of the key when it is absent, worked out once per key.
const std::string& DefaultObservation(const KeyRow& key) {
    static std::map<std::string, std::string> seen;
    const auto found = seen.find(key.key);
    if (found != seen.end()) {
        return found->second;
    }
    const TempFolder folder("kite-default");
    const std::unique_ptr<GameHarness> game = GameWith(folder, key.key, nullptr);
    for (const Visit visit : key.visits) {
        visit(*game);
    }
    return seen.emplace(key.key, key.observe(*game)).first->second;
}

class BadPrefValueTest : public testing::TestWithParam<Case> {};

TEST_P(BadPrefValueTest, ScenesThatReadItRunAndReadTheDefault) {
    const Case& c = GetParam();
    const TempFolder folder("kite-bad-pref");
    const std::unique_ptr<GameHarness> game = GameWith(folder, c.key->key, &c.bad.value);
    for (const Visit visit : c.key->visits) {
        visit(*game);
        if (HasFatalFailure()) {
            return;
        }
    }
    if (c.key->observe == nullptr) {
        return;
    }
    const std::string observed = c.key->observe(*game);
    if (c.bad.alwaysDefault || (c.bad.outOfRange && c.key->rangeDefaults)) {
        EXPECT_EQ(observed, DefaultObservation(*c.key)) << c.key->key << " = " << c.bad.label;
    }
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char letter : info.param.key->key + "_" + info.param.bad.label) {
        name += std::isalnum(static_cast<unsigned char>(letter)) != 0 ? letter : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, BadPrefValueTest, testing::ValuesIn(Cases()), CaseName);

// Out of range, the steering sliders' values are held to 0..1 rather than read as the default.
TEST(BadPrefValueTest, TuningOutOfRangeIsHeldToTheSlidersEnds) {
    struct Row {
        float stored;
        float used;
    };
    for (const Row row : {Row{-1.0f, 0.0f}, Row{2.0f, 1.0f}, Row{std::numeric_limits<float>::infinity(), 1.0f},
                          Row{-std::numeric_limits<float>::infinity(), 0.0f}}) {
        GameHarness game;
        game.Prefs().Set(game::keys::rotSpeed, row.stored);
        base::Log log;
        EXPECT_EQ(game::SteeringTuning::Read(game.Prefs(), log).rotSpeed, row.used) << "stored " << row.stored;
    }
}

}  // namespace
}  // namespace kite::hardening
