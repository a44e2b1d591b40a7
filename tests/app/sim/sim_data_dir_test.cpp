// `kite sim --data-dir`: the preferences of one run are there for the next, so the rules that span runs (an unlock
// is only raised, only a lower time is kept) hold on the bot as they do on a phone. The runs here are played by the
// bot's platform with the runner carried from control to control, which takes seconds where steering takes minutes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/captured_stream.h"
#include "app/command.h"
#include "app/sim/course_bot.h"
#include "app/sim_command.h"
#include "base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "fixtures/player_moves.h"
#include "game/state/catalogue.h"
#include "game/state/control_order.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "game/world/game_content.h"

namespace kite::app {
namespace {

// A new empty folder, removed with what it holds at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kite-sim-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

constexpr int eliteLevel = 2;

// One run of a "Study map" course at the elite level on a bot whose preferences are the data directory's, on the
// content given: the start, then every control and the finish in order.
SimResult FinishedRun(const std::filesystem::path& dataDir, const std::string& distance, game::GameContent& content) {
    base::Log log;
    std::unique_ptr<engine::PrefStore> store = OpenSimPreferences(dataDir, log);
    EXPECT_NE(store, nullptr);
    SimOptions options;
    options.map = "Study map";
    options.distance = distance;
    options.level = eliteLevel;
    CourseBot bot(options, std::move(store), &content);
    EXPECT_TRUE(bot.Prepare(options));
    EXPECT_TRUE(bot.Tap("StartBtn"));
    platform::HeadlessPlatform& platform = bot.Platform();
    for (int frame = 0; frame < 200 && !game::GloballObj::isRun; ++frame) {
        bot.Drive(options.frameTime);
    }
    EXPECT_TRUE(game::GloballObj::isRun) << "the countdown never ended";
    engine::Scene& scene = *platform.GetEngine().Scenes().ActiveScene();
    engine::GameObject* runner = scene.Find("Runner");
    EXPECT_NE(runner, nullptr);
    const game::NameList order = game::ControlOrderFor(game::FindCourse(options.map, distance)->rank);
    for (int leg = 0; leg < 30 && runner != nullptr && game::GloballObj::isRun; ++leg) {
        const std::string next = leg == 0 ? std::string("Start(Clone)") : (order->empty() ? "" : order->front());
        const engine::GameObject* target = scene.Find(next);
        if (target == nullptr) {
            break;
        }
        kite::fixtures::HopRunnerTo(*runner, target->GetTransform().Position(),
                                    [&bot, &options] { bot.Drive(options.frameTime * 2.0f); });
    }
    return bot.Result();
}

int32_t Stored(const std::filesystem::path& dataDir, const std::string& key) {
    base::Log log;
    const std::unique_ptr<engine::PrefStore> store = OpenSimPreferences(dataDir, log);
    return store != nullptr ? store->GetInt(key, -1) : -2;
}

TEST(SimDataDirTest, TwoRunsOnOneDataDirectoryKeepTheHigherUnlockAndTheLowerTime) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string unlock = game::keys::LevelDoKey(game::FindMap("Study map")->number);
    const std::string bestOfDistance1 = game::keys::DistTimeKey(game::FindCourse("Study map", "Distance 1")->number);
    const std::string bestOfDistance2 = game::keys::DistTimeKey(game::FindCourse("Study map", "Distance 2")->number);

    // Both runs on one content, as `kite sim` runs one after another generate the same world.
    game::GameContent content;
    const SimResult first = FinishedRun(folder.Path(), "Distance 2", content);
    ASSERT_TRUE(first.finished) << ToJson(first);
    EXPECT_EQ(Stored(folder.Path(), unlock), 2);
    EXPECT_EQ(Stored(folder.Path(), bestOfDistance2), first.clock);

    // A best time of Distance 1 no run can beat, as if from a run long ago.
    {
        base::Log log;
        const std::unique_ptr<engine::PrefStore> store = OpenSimPreferences(folder.Path(), log);
        ASSERT_NE(store, nullptr);
        store->SetInt(bestOfDistance1, 1);
    }
    // Distance 1 unlocks less than the Distance 2 run before, and in more than a second.
    const SimResult second = FinishedRun(folder.Path(), "Distance 1", content);
    ASSERT_TRUE(second.finished) << ToJson(second);
    EXPECT_GT(second.clock, 1);
    EXPECT_EQ(Stored(folder.Path(), unlock), 2) << "the unlock was lowered";
    EXPECT_EQ(Stored(folder.Path(), bestOfDistance1), 1) << "a slower time replaced the best";
    EXPECT_EQ(Stored(folder.Path(), bestOfDistance2), first.clock);
    for (const SimPrefWrite& write : second.prefs) {
        EXPECT_NE(write.key, unlock) << "the unlock was written again";
        EXPECT_NE(write.key, bestOfDistance1) << "the slower time was written";
    }
}

TEST(SimDataDirTest, ADataDirectoryThatCannotHoldPreferencesGetsOneLineAndExitOne) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // A file where the folder should be.
    const std::filesystem::path notAFolder = folder.Path() / "file";
    std::FILE* file = std::fopen(notAFolder.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    SimCommandOptions options;
    options.map = "Study map";
    options.distance = "Distance 1";
    options.dataDir = notAFolder.string();
    CapturedStream out;
    CapturedStream errors;
    const int status = RunSim(options, out.File(), errors.File());
    const std::string printed = out.Text();
    const std::string said = errors.Text();
    EXPECT_EQ(status, exitCannot) << said;
    EXPECT_TRUE(printed.empty()) << printed;
    EXPECT_NE(said.find(notAFolder.string()), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace kite::app
