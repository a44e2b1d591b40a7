// A run stored at the finish, as the bot plays it through the real run scene: read back from the history file, its
// punches are the bot's, its track follows the runner from the start signal to the finish at least twice a second,
// and its splits held against the planner's best routes lose little on any leg of a bot that runs those routes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/captured_stream.h"
#include "app/command.h"
#include "app/sim/course_bot.h"
#include "app/sim_command.h"
#include "base/log.h"
#include "base/vector2.h"
#include "engine/core/engine.h"
#include "engine/prefs/run_history.h"
#include "game/history/run_recorder.h"
#include "game/history/splits.h"
#include "game/state/catalogue.h"
#include "game/world/game_content.h"

namespace kite::app {
namespace {

class HistoryFolder {
public:
    HistoryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kite-history-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~HistoryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    HistoryFolder(const HistoryFolder&) = delete;
    HistoryFolder& operator=(const HistoryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Course {
    const char* map;
    const char* distance;
    int level;
    SimControl control;
};

class RunHistoryBotTest : public ::testing::TestWithParam<Course> {};

TEST_P(RunHistoryBotTest, TheFinishedRunIsStoredWithItsPunchesTrackAndSplits) {
    const Course& course = GetParam();
    HistoryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    base::Log log;
    std::unique_ptr<engine::RunHistory> history =
        engine::RunHistory::Open(folder.Path() / engine::RunHistory::fileName, log);
    ASSERT_NE(history, nullptr);
    game::GameContent content;
    SimOptions options;
    options.map = course.map;
    options.distance = course.distance;
    options.level = course.level;
    options.control = course.control;
    CourseBot bot(options, nullptr, &content);
    bot.Platform().GetEngine().SetHistory(history.get());
    // The legs on which the bot found no way on for a while and had to look for another.
    const base::LogCapture botLog(bot.Platform().GetLog());
    const SimResult result = bot.Play(options);
    bot.Platform().GetEngine().SetHistory(nullptr);
    const auto stuckOn = [&botLog](const std::string& leg) {
        const std::string target = leg == "F" ? "Finish(Clone)" : leg == "S" ? "Start(Clone)" : "KP_" + leg + "(Clone)";
        return botLog.Contains("no way on towards " + target + " ");
    };
    ASSERT_TRUE(result.finished);
    ASSERT_TRUE(result.storedRun.has_value());

    // Read back from the file by another opening, as `kite runs` would.
    history.reset();
    history = engine::RunHistory::Open(folder.Path() / engine::RunHistory::fileName, log);
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->List().size(), 1u);
    const std::optional<engine::RunRecord> run = history->Find(*result.storedRun);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->map, course.map);
    EXPECT_EQ(run->distance, course.distance);
    EXPECT_EQ(run->level, course.level);
    EXPECT_EQ(run->steering, course.control == SimControl::Joystick ? 1 : 0);
    EXPECT_GT(run->date, 1700000000);

    // The start, every control the bot punched, the finish; at the bot's times to a frame.
    const float frame = options.frameTime;
    ASSERT_EQ(run->punches.size(), result.punches.size() + 2);
    for (size_t k = 0; k < result.punches.size(); ++k) {
        EXPECT_NEAR(run->punches[k + 1], result.punches[k].time, frame * 1.01f) << "control " << k + 1;
    }
    EXPECT_NEAR(run->time, result.time, frame * 1.01f);
    EXPECT_FLOAT_EQ(run->punches.back(), run->time);
    EXPECT_TRUE(std::is_sorted(run->punches.begin(), run->punches.end()));

    // The track: from the signal to the finish, never more than half a second between samples, each at the place of
    // every punch's flag when it was punched.
    const std::vector<engine::TrackSample>& track = run->track;
    ASSERT_GE(track.size(), 2u);
    EXPECT_FLOAT_EQ(track.front().time, 0.0f);
    EXPECT_NEAR(track.back().time, run->time, 0.001f);
    for (size_t k = 1; k < track.size(); ++k) {
        ASSERT_GT(track[k].time, track[k - 1].time);
        ASSERT_LE(track[k].time - track[k - 1].time, 0.5f) << "at " << track[k].time;
    }
    const game::CourseRow* row = game::FindCourse(course.map, course.distance);
    ASSERT_NE(row, nullptr);
    const std::vector<base::Vector2> ends = game::CourseLegEnds(*row);
    ASSERT_EQ(ends.size(), run->punches.size() + 1);
    for (size_t k = 0; k < run->punches.size(); ++k) {
        const auto at = std::find_if(track.begin(), track.end(),
                                     [&](const engine::TrackSample& s) { return s.time >= run->punches[k] - 1e-3f; });
        ASSERT_NE(at, track.end());
        EXPECT_LT(base::Vector2::Distance({at->position.x, at->position.z}, ends[k + 1]), 3.5f) << "punch " << k;
    }

    // The splits against the planner's best routes at the run's level.
    const game::LegRoutes* best = content.BestRoutesOf(course.map, course.distance, course.level, log);
    ASSERT_NE(best, nullptr);
    ASSERT_EQ(best->size(), run->punches.size());
    const std::vector<game::Split> splits = game::ComputeSplits(*run, *best);
    ASSERT_EQ(splits.size(), run->punches.size());
    const game::SplitTolerance tolerance;
    float sum = 0.0f;
    int worst = 0;
    for (const game::Split& split : splits) {
        SCOPED_TRACE("leg " + split.leg);
        ASSERT_TRUE(split.hasBest);
        sum += split.time;
        worst += split.worst ? 1 : 0;
        EXPECT_GE(split.lost, -tolerance.For(split.bestTime)) << split.time << " s against " << split.bestTime;
        EXPECT_GE(split.distance, split.bestLength * 0.9f - 3.0f) << "a leg shorter than the best route";
        // The bot runs the routes the ground's speed zones shape: at the levels the zones slow, the planner's best
        // routes, round what the body meets, so that a little time goes turning and going round, never much of a
        // leg, unless it was stuck there. A beginner's best routes go straight through the zones the bot still goes
        // round.
        if (course.level >= 1 && !stuckOn(split.leg)) {
            EXPECT_LE(split.lost, 0.2f * split.bestTime + 6.0f) << split.time << " s against " << split.bestTime;
            EXPECT_LE(split.distance, split.bestLength * 1.25f + 8.0f);
        }
    }
    EXPECT_NEAR(sum, run->time, 0.01f);
    EXPECT_EQ(worst, 1);
}

// `kite sim --store` keeps each finished run in the data directory's history, one after another, and names it; it
// needs a data directory to keep it in.
TEST(SimStoreTest, EachFinishedRunIsStoredAndNamed) {
    HistoryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    SimCommandOptions options;
    options.map = "Study map";
    options.distance = "For beginer";
    options.json = true;
    options.store = true;
    {
        CapturedStream out;
        CapturedStream errors;
        EXPECT_EQ(RunSim(options, out.File(), errors.File()), exitBadInput);
        EXPECT_NE(errors.Text().find("give --data-dir"), std::string::npos) << errors.Text();
        EXPECT_EQ(out.Text(), "");
    }
    options.dataDir = folder.Path().string();
    for (const char* id : {"\"storedRun\":1}", "\"storedRun\":2}"}) {
        CapturedStream out;
        CapturedStream errors;
        EXPECT_EQ(RunSim(options, out.File(), errors.File()), 0) << errors.Text();
        EXPECT_NE(out.Text().find(id), std::string::npos) << out.Text();
    }
    base::Log log;
    const std::unique_ptr<engine::RunHistory> history =
        engine::RunHistory::Open(folder.Path() / engine::RunHistory::fileName, log);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->List().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Courses, RunHistoryBotTest,
                         ::testing::Values(Course{"Study map", "For beginer", 1, SimControl::Tilt},
                                           Course{"Riverside", "Distance 1", 2, SimControl::Tilt},
                                           Course{"Three swamps", "For beginer", 0, SimControl::Joystick}),
                         [](const ::testing::TestParamInfo<Course>& info) {
                             std::string name = std::string(info.param.map) + "_" + info.param.distance + "_level_" +
                                                std::to_string(info.param.level);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace kite::app
