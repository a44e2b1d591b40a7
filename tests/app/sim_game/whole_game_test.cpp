// The whole game played headless by the course bot, through the real run scenes, scripts and physics: every course
// of the catalogue from the start signal to the finish, the unlocking of a map's distances as the course selection
// shows it, best times and the fast mark, and reload, pause and the back key in the middle of a run.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/sim/course_bot.h"
#include "content/art/text_painter.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/course_buttons.h"
#include "game/menus/sel_dist.h"
#include "game/state/catalogue.h"
#include "game/state/control_order.h"
#include "game/state/globall_obj.h"
#include "game/state/picture_paths.h"
#include "game/state/pref_keys.h"

namespace kite::app {
namespace {

// After the last test Pango's fonts go, so the leak checker judges only what the tests leave behind.
class FontEnvironment final : public testing::Environment {
public:
    void TearDown() override { content::ReleaseTextCaches(); }
};

const testing::Environment* const fonts = testing::AddGlobalTestEnvironment(new FontEnvironment);

// The longest frame the engine takes: the fewest frames per simulated second, the physics step unchanged; for the
// cases that play a course only to reach a state in it.
constexpr float wholeGameFrame = 0.1f;
// The frame every course is played at, as a player's phone runs it: the bot's default.
const float playersFrame = SimOptions{}.frameTime;
// A spot on the right half of the run screen with nothing but the tap area on it: a tap there shows the run buttons.
constexpr base::Vector2 rightHalf{1500.0f, 540.0f};

SimOptions Course(std::string_view map, std::string_view distance, int level, SimControl control) {
    SimOptions options;
    options.map = std::string(map);
    options.distance = std::string(distance);
    options.level = level;
    options.control = control;
    options.frameTime = wholeGameFrame;
    return options;
}

const SimPrefWrite* Written(const SimResult& result, std::string_view key) {
    for (const SimPrefWrite& write : result.prefs) {
        if (write.key == key) {
            return &write;
        }
    }
    return nullptr;
}

int ControlsOf(const game::CourseRow& course) {
    return course.rank == 0 ? 5 : 10;
}

// Every punch of the course, in order, each later than the one before, all within the time limit.
void ExpectEveryPunchInOrder(const SimResult& result, int controls, float timeLimit) {
    ASSERT_EQ(static_cast<int>(result.punches.size()), controls) << ToJson(result);
    float before = 0.0f;
    for (int i = 0; i < controls; ++i) {
        const SimPunch& punch = result.punches[static_cast<size_t>(i)];
        EXPECT_EQ(punch.control, i + 1) << ToJson(result);
        EXPECT_GE(punch.time, before) << ToJson(result);
        before = punch.time;
    }
    EXPECT_LE(result.time, timeLimit) << ToJson(result);
}

// A course, a runner level and a steering mode: what a player with a fresh install picks.
struct CoursePlay {
    int course = 0;
    int level = 0;
    SimControl control = SimControl::Tilt;
};

class WholeCourseTest : public testing::TestWithParam<CoursePlay> {};

// Each course alone on a fresh bot, at the beginner level (the terrain does not slow the runner) and the elite level
// (it does, and best times are kept), steering by tilt and by the joystick, at the frame a phone runs at.
TEST_P(WholeCourseTest, FinishesWithEveryPunchInOrderWithinTheTimeLimit) {
    const CoursePlay play = GetParam();
    const game::CourseRow& course = game::Courses()[static_cast<size_t>(play.course)];
    SimOptions options = Course(course.map, course.distance, play.level, play.control);
    options.frameTime = playersFrame;
    const SimResult result = PlayCourse(options);
    std::printf("%s\n", ToJson(result).c_str());
    ASSERT_TRUE(result.finished) << ToJson(result);
    ExpectEveryPunchInOrder(result, ControlsOf(course), static_cast<float>(*course.timeLimit));
    EXPECT_EQ(result.clock, static_cast<int32_t>(result.time)) << "the run screen's clock and the run disagree";
    // The finish raises the map's unlock key to the distance's rank; a beginner course leaves it alone.
    const game::MapRow* map = game::FindMap(course.map);
    ASSERT_NE(map, nullptr);
    const SimPrefWrite* unlock = Written(result, game::keys::LevelDoKey(map->number));
    if (course.rank > 0) {
        ASSERT_NE(unlock, nullptr) << ToJson(result);
        EXPECT_EQ(std::get<int32_t>(unlock->value), course.rank);
    } else {
        EXPECT_EQ(unlock, nullptr) << ToJson(result);
    }
    // Best times are kept only at the elite level, where a first run's time is the best.
    const SimPrefWrite* best = Written(result, game::keys::DistTimeKey(course.number));
    if (play.level == 2) {
        ASSERT_NE(best, nullptr) << ToJson(result);
        EXPECT_EQ(std::get<int32_t>(best->value), result.clock);
    } else {
        EXPECT_EQ(best, nullptr) << ToJson(result);
    }
}

std::vector<CoursePlay> EveryCoursePlay() {
    std::vector<CoursePlay> plays;
    for (int course = 0; course < static_cast<int>(game::Courses().size()); ++course) {
        for (const int level : {0, 2}) {
            for (const SimControl control : {SimControl::Tilt, SimControl::Joystick}) {
                plays.push_back({course, level, control});
            }
        }
    }
    return plays;
}

std::string CourseName(const testing::TestParamInfo<CoursePlay>& info) {
    const game::CourseRow& course = game::Courses()[static_cast<size_t>(info.param.course)];
    std::string name = std::string(course.map) + "_" + std::string(course.distance) + "_Level" +
                       std::to_string(info.param.level) +
                       (info.param.control == SimControl::Tilt ? "_Tilt" : "_Joystick");
    for (char& c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, WholeCourseTest, testing::ValuesIn(EveryCoursePlay()), CourseName);

// A bot that reaches its courses through the menus, as a player does.
class MenuRoad {
public:
    MenuRoad() : bot_(Course("Study map", "For beginer", 0, SimControl::Tilt)) {}

    CourseBot& Bot() { return bot_; }
    engine::Scene& Scene() { return *bot_.Platform().GetEngine().Scenes().ActiveScene(); }
    std::string SceneName() { return bot_.Platform().GetEngine().Scenes().ActiveSceneName(); }

    const game::SelDist* Button(std::string_view map, std::string_view distance) {
        for (const game::CourseButtonRow& row : game::CourseButtons()) {
            const game::CourseRow& course = game::CourseOf(row);
            if (course.map == map && course.distance == distance) {
                const engine::GameObject* button = Scene().Find(row.name);
                return button != nullptr ? button->GetComponent<game::SelDist>() : nullptr;
            }
        }
        return nullptr;
    }
    std::string ButtonName(std::string_view map, std::string_view distance) {
        for (const game::CourseButtonRow& row : game::CourseButtons()) {
            const game::CourseRow& course = game::CourseOf(row);
            if (course.map == map && course.distance == distance) {
                return std::string(row.name);
            }
        }
        return "";
    }
    bool ShowsPicture(std::string_view map, std::string_view distance, std::string_view picture) {
        const game::SelDist* button = Button(map, distance);
        engine::Resources* resources = bot_.Platform().GetEngine().GetResources();
        const engine::Image* image =
            button != nullptr ? button->GetGameObject().GetComponent<engine::Image>() : nullptr;
        return image != nullptr && resources != nullptr && image->GetPicture() == resources->LoadImage(picture);
    }

    // From the main menu: the course selection.
    void OpenSelection() {
        ASSERT_EQ(SceneName(), "menu");
        ASSERT_TRUE(bot_.Tap("BtnLevel"));
        bot_.Platform().RunFrame();
        ASSERT_EQ(SceneName(), "select");
    }
    // From the course selection: the course's button, then "Play" on the main menu, and the whole run.
    SimResult ChooseAndRun(std::string_view map, std::string_view distance) {
        EXPECT_TRUE(bot_.Tap(ButtonName(map, distance)));
        bot_.Platform().RunFrame();
        EXPECT_EQ(SceneName(), "menu");
        EXPECT_TRUE(bot_.Tap("Play"));
        EXPECT_TRUE(bot_.Attach());
        EXPECT_TRUE(bot_.Tap("StartBtn"));
        bot_.DriveToEnd();
        return bot_.Result();
    }
    // From the run screen after the finish (its run buttons are shown): back to the main menu.
    void Leave() {
        ASSERT_TRUE(bot_.Tap("menu"));
        bot_.Platform().RunFrame();
        ASSERT_EQ(SceneName(), "menu");
    }

private:
    CourseBot bot_;
};

TEST(WholeGameTest, FinishingTheDistancesOfAMapInOrderOpensTheNext) {
    MenuRoad road;
    ASSERT_TRUE(road.Bot().Platform().Start("menu"));
    road.Bot().Platform().RunFrame();
    road.OpenSelection();
    ASSERT_NE(road.Button("Study map", "Distance 2"), nullptr);
    EXPECT_TRUE(road.Button("Study map", "Distance 1")->IsActive());
    EXPECT_FALSE(road.Button("Study map", "Distance 2")->IsActive());
    EXPECT_FALSE(road.Button("Study map", "Distance 3")->IsActive());
    EXPECT_TRUE(road.ShowsPicture("Study map", "Distance 2", game::picture_paths::lockedCourse));

    const SimResult first = road.ChooseAndRun("Study map", "Distance 1");
    ASSERT_TRUE(first.finished) << ToJson(first);
    road.Leave();
    road.OpenSelection();
    EXPECT_TRUE(road.Button("Study map", "Distance 2")->IsActive()) << "Distance 1 finished, Distance 2 still shut";
    EXPECT_FALSE(road.ShowsPicture("Study map", "Distance 2", game::picture_paths::lockedCourse));
    EXPECT_FALSE(road.Button("Study map", "Distance 3")->IsActive());

    const SimResult second = road.ChooseAndRun("Study map", "Distance 2");
    ASSERT_TRUE(second.finished) << ToJson(second);
    road.Leave();
    road.OpenSelection();
    EXPECT_TRUE(road.Button("Study map", "Distance 3")->IsActive()) << "Distance 2 finished, Distance 3 still shut";
    // The other maps keep their own locks.
    EXPECT_FALSE(road.Button("Three swamps", "Distance 2")->IsActive());
}

struct LevelCase {
    int level = 0;
    bool keepsBestTime = false;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class BestTimeTest : public testing::TestWithParam<LevelCase> {};

// A beginner course run well is well under ten minutes: at the elite level that is a best time and the fast mark on
// the course's button; at the amateur level neither.
TEST_P(BestTimeTest, TheEliteLevelKeepsTheBestTimeAndShowsTheFastMark) {
    const LevelCase c = GetParam();
    MenuRoad road;
    const SimResult result = road.Bot().Play(Course("Three hills", "For beginer", c.level, SimControl::Tilt));
    ASSERT_TRUE(result.finished) << ToJson(result);
    ASSERT_LT(result.clock, 600) << "too slow for the fast mark: " << ToJson(result);
    const game::CourseRow* course = game::FindCourse("Three hills", "For beginer");
    const std::string key = game::keys::DistTimeKey(course->number);
    const SimPrefWrite* best = Written(result, key);
    if (c.keepsBestTime) {
        ASSERT_NE(best, nullptr) << ToJson(result);
        EXPECT_EQ(std::get<int32_t>(best->value), result.clock);
    } else {
        EXPECT_EQ(best, nullptr) << ToJson(result);
    }
    road.Leave();
    road.OpenSelection();
    EXPECT_EQ(road.ShowsPicture("Three hills", "For beginer", game::picture_paths::fastTime), c.keepsBestTime);
}

INSTANTIATE_TEST_SUITE_P(Levels, BestTimeTest, testing::Values(LevelCase{2, true}, LevelCase{1, false}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The course's position in the run: how many controls are still to come, and the run screen's clock.
std::string WatchText(CourseBot& bot) {
    const engine::Scene* scene = bot.Platform().GetEngine().Scenes().ActiveScene();
    const engine::GameObject* watch = scene != nullptr ? scene->Find("Watch") : nullptr;
    return watch != nullptr ? watch->GetComponent<engine::Text>()->GetText() : "";
}

TEST(WholeGameTest, ReloadDuringARunStartsTheCourseAgain) {
    CourseBot bot(Course("Study map", "For beginer", 1, SimControl::Joystick));
    const SimOptions options = Course("Study map", "For beginer", 1, SimControl::Joystick);
    ASSERT_TRUE(bot.Prepare(options));
    ASSERT_TRUE(bot.Tap("StartBtn"));
    // On to the first control.
    for (int i = 0; i < 60 && bot.Result().punches.empty(); ++i) {
        bot.Drive(5.0f);
    }
    ASSERT_FALSE(bot.RunEnded());
    ASSERT_EQ(bot.Result().punches.size(), 1u) << ToJson(bot.Result());
    ASSERT_TRUE(game::GloballObj::isRun);

    // The run buttons come out with a tap on the right half. Mid-run, reload asks first and freezes the run meanwhile;
    // "No" lets it go on, "Yes" starts the course again.
    bot.Platform().Click(rightHalf);
    ASSERT_TRUE(bot.Tap("reload"));
    engine::Scene& running = *bot.Platform().GetEngine().Scenes().ActiveScene();
    ASSERT_NE(running.Find("Question"), nullptr) << "no confirmation dialog";
    EXPECT_EQ(running.Find("Question")->GetComponent<engine::Text>()->GetText(), "Reload distance?");
    EXPECT_FALSE(game::GloballObj::isRun) << "the run went on under the dialog";
    ASSERT_TRUE(bot.Tap("No"));
    EXPECT_TRUE(game::GloballObj::isRun);
    ASSERT_TRUE(bot.Tap("reload"));
    ASSERT_TRUE(bot.Tap("Yes"));
    ASSERT_TRUE(bot.Attach());
    EXPECT_FALSE(game::GloballObj::isRun) << "the reloaded course runs before its start signal";
    EXPECT_EQ(bot.Prefs().Get(game::keys::kp, 0), 1);
    EXPECT_EQ(game::ControlOrderFor(0)->size(), 7u);
    EXPECT_EQ(WatchText(bot), "00:00");
    EXPECT_EQ(bot.Prefs().Get(game::keys::dist, ""), "For beginer") << "reload changed the course";

    ASSERT_TRUE(bot.Tap("StartBtn"));
    bot.DriveToEnd();
    const SimResult result = bot.Result();
    ASSERT_TRUE(result.finished) << ToJson(result);
    ExpectEveryPunchInOrder(result, 5, static_cast<float>(game::GloballObj::timeD1_0));
}

TEST(WholeGameTest, PauseStopsTheClockAndTheRunnerUntilResumed) {
    CourseBot bot(Course("Study map", "For beginer", 1, SimControl::Tilt));
    ASSERT_TRUE(bot.Prepare(Course("Study map", "For beginer", 1, SimControl::Tilt)));
    ASSERT_TRUE(bot.Tap("StartBtn"));
    bot.Drive(30.0f);
    bot.Platform().Click(rightHalf);
    ASSERT_TRUE(bot.Tap("pause"));
    ASSERT_FALSE(game::GloballObj::isRun);
    const float runBefore = bot.Result().time;
    const std::string clockBefore = WatchText(bot);
    const base::Vector3 standing =
        bot.Platform().GetEngine().Scenes().ActiveScene()->Find("Runner")->GetTransform().Position();

    // The bot goes on tilting the phone for half a minute: nothing moves, the clock stands.
    bot.Drive(30.0f);
    EXPECT_EQ(WatchText(bot), clockBefore);
    EXPECT_FLOAT_EQ(bot.Result().time, runBefore);
    const base::Vector3 after =
        bot.Platform().GetEngine().Scenes().ActiveScene()->Find("Runner")->GetTransform().Position();
    EXPECT_LT((after - standing).Magnitude(), 0.05f) << "the runner moved while paused";

    ASSERT_TRUE(bot.Tap("pause"));
    ASSERT_TRUE(game::GloballObj::isRun) << "resuming did not start the run again";
    bot.DriveToEnd();
    const SimResult result = bot.Result();
    ASSERT_TRUE(result.finished) << ToJson(result);
    ExpectEveryPunchInOrder(result, 5, static_cast<float>(game::GloballObj::timeD1_0));
    // The pause added nothing to the clock: it shows the run without the half minute. The clock shows whole seconds
    // of the game's own count, which also holds the frames on which the run started and resumed; the bot counts
    // only frames that ran from start to end, so the two may stand a second apart, never thirty.
    EXPECT_LE(std::abs(static_cast<float>(result.clock) - result.time), 1.0f) << ToJson(result);
}

struct BackKeyCase {
    const char* name = "";
    SimControl control = SimControl::Tilt;
    // Seconds of run before the key: none leaves the tilt steering asleep, waiting for its waking tilt.
    bool afterStart = true;
    // Whether the key asks first, as the leave button does while a run is under way.
    bool asks = false;
    const char* sceneAfter = "";
    // The course run to its finish before the key.
    bool afterFinish = false;
};

void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyTest : public testing::TestWithParam<BackKeyCase> {};

// The back key asks "Quit menu?" while a run is under way, as the leave button does, and a yes leaves for the main
// menu; before the run and after the finish it leaves at once, without the course's reset. While the tilt steering
// still sleeps (the phone held still since the scene opened) it is ignored.
TEST_P(BackKeyTest, LeavesTheRunAsTheLeaveButtonDoes) {
    const BackKeyCase c = GetParam();
    CourseBot bot(Course("Study map", "For beginer", 1, c.control));
    ASSERT_TRUE(bot.Prepare(Course("Study map", "For beginer", 1, c.control)));
    if (c.afterStart) {
        ASSERT_TRUE(bot.Tap("StartBtn"));
        bot.Drive(10.0f);
        ASSERT_TRUE(game::GloballObj::isRun);
    }
    if (c.afterFinish) {
        bot.DriveToEnd();
        ASSERT_TRUE(bot.Result().finished) << ToJson(bot.Result());
    }
    const int32_t controlBefore = bot.Prefs().Get(game::keys::kp, 0);
    bot.Platform().TapKey(engine::Key::Escape);
    bot.Platform().RunFrame();
    engine::Scene* scene = bot.Platform().GetEngine().Scenes().ActiveScene();
    const engine::GameObject* dialog = scene->Find("Dialog");
    EXPECT_EQ(dialog != nullptr, c.asks);
    if (c.asks) {
        EXPECT_EQ(scene->Find("Question")->GetComponent<engine::Text>()->GetText(), "Quit menu?");
        EXPECT_FALSE(game::GloballObj::isRun) << "the run goes on while the dialog asks";
        // A second press while it asks does not leave behind the player's back.
        bot.Platform().TapKey(engine::Key::Escape);
        bot.Platform().RunFrame();
        EXPECT_EQ(bot.Platform().GetEngine().Scenes().ActiveSceneName(), "Study map");
        ASSERT_TRUE(bot.Tap("Yes"));
    }
    EXPECT_EQ(bot.Platform().GetEngine().Scenes().ActiveSceneName(), c.sceneAfter);
    if (!c.asks) {
        EXPECT_EQ(bot.Prefs().Get(game::keys::kp, 0), controlBefore) << "the back key reset the course";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, BackKeyTest,
                         testing::Values(BackKeyCase{"TiltRunning", SimControl::Tilt, true, true, "menu"},
                                         BackKeyCase{"JoystickRunning", SimControl::Joystick, true, true, "menu"},
                                         BackKeyCase{"JoystickBeforeStart", SimControl::Joystick, false, false, "menu"},
                                         BackKeyCase{"TiltAsleep", SimControl::Tilt, false, false, "Study map"},
                                         BackKeyCase{"JoystickAfterFinish", SimControl::Joystick, true, false, "menu",
                                                     true}),
                         [](const testing::TestParamInfo<BackKeyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kite::app
