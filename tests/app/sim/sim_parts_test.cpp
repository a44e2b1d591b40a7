// The course bot's parts that need no scene: the route follower's steering, the recording preference store, the
// result's JSON, and `kite sim`'s answers to input it cannot play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/course_bot.h"
#include "app/sim/recording_pref_store.h"
#include "app/sim/route_follower.h"
#include "app/sim/sim_result.h"
#include "app/sim_command.h"

namespace kite::app {
namespace {

// Tries the bot's building blocks with plain values, without playing a course. The route follower
// is given a route and asked for turn, throttle and remaining distance at chosen places; the
// recording store is written before, during and after recording; a filled-in result is compared
// with its whole JSON text. The last two tests cover the limits on input: RunSim has to refuse bad
// options with one line on the error stream and nothing on the output, and CourseBot::Check has to
// accept frame times up to both ends of the range.
struct HeadingCase {
    base::Vector2 to;
    float heading = 0.0f;
};

// A Vector2's y holds the world's z, so {0, 1} is north. Due south must come out as +180: the
// tolerance is far too small to let -180 pass.
TEST(RouteFollowerTest, HeadingsFollowTheGameConvention) {
    // 0 is north (+z), positive turns clockwise seen from above: east is 90.
    const std::vector<HeadingCase> cases = {{{0.0f, 1.0f}, 0.0f},
                                            {{1.0f, 0.0f}, 90.0f},
                                            {{-1.0f, 0.0f}, -90.0f},
                                            {{1.0f, 1.0f}, 45.0f},
                                            {{0.0f, -1.0f}, 180.0f}};
    for (const HeadingCase& c : cases) {
        EXPECT_NEAR(RouteFollower::HeadingTo({0.0f, 0.0f}, c.to), c.heading, 1e-4f) << c.to.x << ", " << c.to.y;
    }
}

// The result is the first heading minus the second, brought into the half turn either side of 0:
// 10 - 350 = -340, and a full turn more gives 20. Swapping the arguments flips the sign, and with
// it the side the runner turns to.
TEST(RouteFollowerTest, AngleBetweenTakesTheShortWayRound) {
    EXPECT_FLOAT_EQ(RouteFollower::AngleBetween(10.0f, 350.0f), 20.0f);
    EXPECT_FLOAT_EQ(RouteFollower::AngleBetween(350.0f, 10.0f), -20.0f);
    EXPECT_FLOAT_EQ(RouteFollower::AngleBetween(-170.0f, 170.0f), 20.0f);
    EXPECT_FLOAT_EQ(RouteFollower::AngleBetween(90.0f, 90.0f), 0.0f);
}

TEST(RouteFollowerTest, RunsStraightOnAndTurnsRoundSlowly) {
    RouteFollower follower;
    // With nullptr for the predicate no ground is closed to the aim.
    follower.SetRoute({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}}, nullptr);
    const SteerCommand ahead = follower.Steer({0.0f, 0.0f}, 0.0f);
    EXPECT_NEAR(ahead.turn, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ahead.throttle, 1.0f);
    // Facing away from the route: a hard turn, hardly moving.
    const SteerCommand behind = follower.Steer({0.0f, 0.0f}, 180.0f);
    // The sign is left open, since half a turn is as short to the left as to the right.
    EXPECT_NEAR(std::fabs(behind.turn), 180.0f, 1e-3f);
    EXPECT_LT(behind.throttle, 0.2f);
    // Facing east, the route north: turn left (negative).
    EXPECT_LT(follower.Steer({0.0f, 0.0f}, 90.0f).turn, -80.0f);
}

TEST(RouteFollowerTest, PassesWaypointsAndAimsRoundClosedGround) {
    RouteFollower follower;
    // A corner at (0, 10), then east; the ground between the runner and the leg east is closed, so the aim stays on
    // the corner until the runner is round it.
    const auto openRun = [](base::Vector2 a, base::Vector2 b) { return !(a.y < 9.0f && b.x > 0.5f); };
    // From (0, 8) a.y is below 9, so a run to a point with x above 0.5 is closed; from (0.5, 10)
    // all runs are open.
    follower.SetRoute({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}}, openRun);
    EXPECT_NEAR(follower.Steer({0.0f, 8.0f}, 0.0f).turn, 0.0f, 1e-3f) << "cut the corner over closed ground";
    // Two metres to the corner and ten along the leg east.
    EXPECT_NEAR(follower.Remaining({0.0f, 8.0f}), 12.0f, 1e-3f);
    // Round the corner the waypoint counts as passed and the aim is east.
    EXPECT_NEAR(follower.Steer({0.5f, 10.0f}, 90.0f).turn, 0.0f, 1e-3f);
    // Only the way from x = 0.5 to x = 10 is left. Were the corner still to come, this would be
    // 0.5 + 10 = 10.5.
    EXPECT_NEAR(follower.Remaining({0.5f, 10.0f}), 9.5f, 1e-3f);
}

// Level is written before recording and LevelDo1 after it, so neither may be listed. KP is written
// twice meanwhile: it keeps the place of its first write and takes the value of its second, which
// leaves three entries from four writes.
TEST(RecordingPrefStoreTest, KeepsTheLastValueOfEveryKeyWrittenWhileRecording) {
    RecordingPrefStore store;
    store.SetInt("Level", 2);
    store.StartRecording();
    store.SetInt("KP", 2);
    store.SetString("Map", "Riverside");
    store.SetInt("KP", 3);
    store.SetFloat("rotSpeed", 0.25f);
    store.StopRecording();
    store.SetInt("LevelDo1", 1);
    ASSERT_EQ(store.Written().size(), 3u);
    EXPECT_EQ(store.Written()[0].key, "KP");
    EXPECT_EQ(std::get<int32_t>(store.Written()[0].value), 3);
    EXPECT_EQ(std::get<std::string>(store.Written()[1].value), "Riverside");
    EXPECT_FLOAT_EQ(std::get<float>(store.Written()[2].value), 0.25f);
    // The store itself is an ordinary one throughout.
    EXPECT_EQ(store.GetInt("Level", 0), 2);
    EXPECT_EQ(store.GetInt("LevelDo1", 0), 1);
    // KP holds an int, so asking for it as a string gives the fallback, not "3".
    EXPECT_EQ(store.GetString("KP", "none"), "none");
}

// The fractions are exact in binary, so the text shows no stray digits. A clock of 75 s reads
// 01:15, whole numbers lose their decimal point, and NaN becomes null because JSON has no such
// number. storedRun is not set here, and its key is then left out.
TEST(SimResultTest, JsonHoldsTheCourseTheRunAndThePreferences) {
    SimResult result;
    result.options.map = "Study map";
    result.options.distance = "Distance 1";
    result.options.level = 2;
    result.options.control = SimControl::Joystick;
    result.finished = true;
    result.time = 75.5f;
    result.clock = 75;
    result.punches = {{1, 20.25f}, {2, 61.0f}};
    result.prefs = {{"KP", int32_t{3}}, {"Say \"hi\"", std::string("a\\b\n")}, {"odd", std::nanf("")}};
    result.simulatedSeconds = 80.0;
    result.frames = 1600;
    result.loadSeconds = 0.25;
    result.wallSeconds = 0.5;
    const std::string expected =
        "{\"map\":\"Study map\",\"distance\":\"Distance 1\",\"level\":2,\"control\":\"joystick\",\"finished\":true,"
        "\"time\":75.5,\"clock\":\"01:15\",\"punches\":[{\"control\":1,\"time\":20.25},{\"control\":2,\"time\":61}],"
        "\"prefs\":{\"KP\":3,\"Say \\\"hi\\\"\":\"a\\\\b\\n\",\"odd\":null},\"simulatedSeconds\":80,\"frames\":1600,"
        "\"loadSeconds\":0.25,\"wallSeconds\":0.5}";
    EXPECT_EQ(ToJson(result), expected);
}

// One set of options as text, the form in which RunSim takes them, so that "two" and "nan" can be
// tried as well as numbers out of range.
struct BadInputCase {
    const char* map = "";
    const char* distance = "";
    const char* level = "0";
    const char* control = "tilt";
    const char* frameTime = "0.05";
    // A part of the expected error line, not the whole of it.
    const char* says = "";
};

// Each row spoils one option and leaves the rest playable, so the message can only be about that
// one. "nan" needs a refusal of its own: every ordered comparison with NaN is false, so a check
// for too small or too large would let it through.
TEST(SimCommandTest, InputThatCannotBePlayedGetsOneLineAndExitTwo) {
    const std::vector<BadInputCase> cases = {
        {"Moon", "Distance 1", "0", "tilt", "0.05", "no map named \"Moon\""},
        {"Study map", "Distance 5", "0", "tilt", "0.05", "no distance \"Distance 5\" on \"Study map\""},
        {"Study map", "Distance 1", "3", "tilt", "0.05", "level 3 is not 0, 1 or 2"},
        {"Study map", "Distance 1", "-1", "tilt", "0.05", "level -1 is not 0, 1 or 2"},
        {"Study map", "Distance 1", "two", "tilt", "0.05", "level \"two\" is not 0, 1 or 2"},
        {"Study map", "Distance 1", "0", "mouse", "0.05", "control \"mouse\" is not tilt or joystick"},
        {"Study map", "Distance 1", "0", "tilt", "0", "the frame time must be from 0.001 to 0.1 seconds"},
        // Frames this short would take the bot for ever to reach the time limit.
        {"Study map", "Distance 1", "0", "tilt", "1e-6", "the frame time must be from 0.001 to 0.1 seconds"},
        {"Study map", "Distance 1", "0", "tilt", "0.0009", "the frame time must be from 0.001 to 0.1 seconds"},
        {"Study map", "Distance 1", "0", "tilt", "0.11", "the frame time must be from 0.001 to 0.1 seconds"},
        {"Study map", "Distance 1", "0", "tilt", "nan", "frame time \"nan\" is not a number"},
    };
    for (const BadInputCase& c : cases) {
        SimCommandOptions options;
        options.map = c.map;
        options.distance = c.distance;
        options.level = c.level;
        options.control = c.control;
        options.frameTime = c.frameTime;
        char* outText = nullptr;
        size_t outSize = 0;
        char* errorText = nullptr;
        size_t errorSize = 0;
        // The stream allocates the buffer itself and sets the pointer and size when it is flushed
        // or closed, so both streams are closed before the text is read.
        std::FILE* out = open_memstream(&outText, &outSize);
        std::FILE* errors = open_memstream(&errorText, &errorSize);
        const int status = RunSim(options, out, errors);
        std::fclose(out);
        std::fclose(errors);
        const std::string printed(outText, outSize);
        const std::string said(errorText, errorSize);
        // The buffers belong to the caller once the streams are closed; the strings above already
        // hold copies.
        std::free(outText);
        std::free(errorText);
        EXPECT_EQ(status, exitBadInput) << said;
        EXPECT_TRUE(printed.empty()) << printed;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // One newline in all means a single finished line, with no usage text after it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST(SimCommandTest, FrameTimesFromAThousandthToATenthCanBePlayed) {
    // Both ends count as playable. As floats, 0.001f and 0.1f lie slightly above the decimal
    // values, so comparing 0.1f with a double 0.1 would refuse it.
    for (const float frameTime : {0.001f, 0.02f, 0.05f, 0.1f}) {
        SimOptions options;
        options.frameTime = frameTime;
        const std::optional<std::string> reason = CourseBot::Check(options);
        // The message is built only on failure, that is when there is a reason, so *reason never
        // reads an empty optional.
        EXPECT_FALSE(reason.has_value()) << frameTime << ": " << *reason;
    }
}

}  // namespace
}  // namespace kite::app
