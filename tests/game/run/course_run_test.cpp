// The first map's courses played from the start button to the finish: the runner controller runs the runner
// over flat ground, steered by the arrow keys toward each course object in turn, and the physics reports the
// trigger contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "base/mathf.h"
#include "engine/input/key.h"
#include "engine/scene/game_object.h"
#include "game/fixtures/menu_fake_ads.h"
#include "game/fixtures/run_fixture.h"
#include "game/run/find_fn.h"
#include "game/run/map_view_update.h"

namespace kite::game {
namespace {

using fixtures::RunFixture;
using fixtures::RunFixtureDef;

// One row of the table below: the choice to store, the course to expect and what the finish should
// leave behind. Entry 0 of symbols belongs to the start and entry n to control n, so the list
// needs at least controls + 1 entries. An empty unlock means the key LevelDo1 must stay absent.
struct CourseRun {
    const char* name;
    const char* dist;
    int32_t rang;
    int32_t distNum;
    int controls;
    const SymbolList* symbols;
    int32_t level;
    std::optional<int32_t> unlock;
};

// GoogleTest finds this by argument lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const CourseRun& run, std::ostream* os) {
    *os << run.name;
}

std::string Control(int number) {
    return "KP_" + std::to_string(number) + "(Clone)";
}

class CourseRunTest : public ::testing::TestWithParam<CourseRun> {
protected:
    static RunFixtureDef Def() {
        RunFixtureDef def;
        def.withRunnerController = true;
        def.runnerSpeed = 10.0f;
        def.groundHeight = 6.0f;
        return def;
    }

    // Rank 0 runs work through dst1 and other ranks through dist; the head of that list is the
    // next object due.
    const NameList& List() { return GetParam().rang == 0 ? GloballObj::dst1 : GloballObj::dist; }

    // The expected turn comes from the same MapTurnForLeg, fed with the end of the leg minus its
    // beginning, so the checks test which leg was chosen and not the formula.
    float LegTurn(const std::string& from, const std::string& to) {
        return MapTurnForLeg(fixture.Object(to).GetTransform().Position() -
                             fixture.Object(from).GetTransform().Position());
    }

    std::optional<int32_t> Stored(const std::string& key) {
        if (!fixture.Prefs().HasKey(key)) {
            return std::nullopt;
        }
        return fixture.Prefs().GetInt(key, -1);
    }

    void Key(engine::Key key, bool held) { fixture.Platform().SetKey(key, held); }

    // Steers the runner with the arrow keys until it stands inside the object's column, or until arrived says
    // so, then lets the physics step report the contact. Counts the frames the run clock was on.
    void RunTo(const std::string& name, const std::function<bool()>& arrived = nullptr) {
        const base::Vector3 target = fixture.Object(name).GetTransform().Position();
        // The runner stops within a quarter of the trigger width of the centre on both axes, well
        // inside the half width at which the trigger ends.
        const float reach = RunFixture::triggerWidth * 0.25f;
        // The limit turns a stuck runner into a failure instead of an endless loop: 30000 frames
        // at 0.02 s are 600 s of running.
        for (int frame = 0; frame < 30000; ++frame) {
            const base::Vector3 at = fixture.Runner().GetTransform().Position();
            const float dx = target.x - at.x;
            const float dz = target.z - at.z;
            if ((std::fabs(dx) < reach && std::fabs(dz) < reach) || (arrived && arrived())) {
                Key(engine::Key::UpArrow, false);
                Key(engine::Key::LeftArrow, false);
                Key(engine::Key::RightArrow, false);
                Frames(3);
                return;
            }
            // With x first, atan2 gives the angle from the z axis toward x, which is how the y
            // Euler angle counts: dx = 10, dz = 0 gives 90.
            const float wanted = std::atan2(dx, dz) * base::rad2Deg;
            // Takes the shorter way round: wanted -170 at heading 170 differs by -340, which
            // remainder folds to 20, a small right turn.
            const float error = std::remainder(wanted - fixture.Runner().GetTransform().EulerAngles().y, 360.0f);
            // Within one degree neither turn key is held, which avoids swinging to and fro. The up
            // key waits until the heading is within 20 degrees, so the runner turns toward the
            // object before running.
            Key(engine::Key::RightArrow, error > 1.0f);
            Key(engine::Key::LeftArrow, error < -1.0f);
            Key(engine::Key::UpArrow, std::fabs(error) < 20.0f);
            Frames(1);
        }
        const base::Vector3 at = fixture.Runner().GetTransform().Position();
        FAIL() << "the runner did not reach " << name << " at (" << target.x << ", " << target.z << "); it stands at ("
               << at.x << ", " << at.y << ", " << at.z << ")";
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            fixture.Platform().RunFrame();
            // isRun is read after the frame, so the frame that switches the run off is not
            // counted.
            runningFrames += GloballObj::isRun ? 1 : 0;
        }
    }

    int runningFrames = 0;
    RunFixture fixture{Def()};
};

TEST_P(CourseRunTest, FromTheStartButtonToTheFinish) {
    const CourseRun& c = GetParam();
    // As the course selection leaves it; joystick mode needs no waking tilt.
    fixture.Prefs().SetString("Map", "Study map");
    // The whole choice is stored before refresh and before Start, since the scene is built from
    // it.
    fixture.Prefs().SetString("Dist", c.dist);
    fixture.Prefs().SetInt("Rang", c.rang);
    fixture.Prefs().SetInt("DistNum", c.distNum);
    fixture.Prefs().SetInt("Level", c.level);
    fixture.Prefs().SetInt("Control", 1);
    GloballObj::refresh(fixture.Prefs());
    // A loaded advert that is due: the finish's offer shows it.
    fixtures::FakeAdServices ads;
    ads.Install(fixture.Platform().GetEngine());
    ads.ads.loadAtOnce = true;
    GloballObj::RequestInterstitial(fixture.Platform().GetEngine());
    fixture.Start();

    ASSERT_TRUE(fixture.Has(Control(c.controls)));
    ASSERT_FALSE(fixture.Has(Control(c.controls + 1)));
    EXPECT_EQ(fixture.TextOf("KP"), "1");
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z" + std::to_string(c.symbols->front()));
    EXPECT_NEAR(fixture.MapTurn(), LegTurn("Start(Clone)", Control(1)), 1e-3f);

    fixture.ClickStart();
    Frames(175);
    ASSERT_TRUE(GloballObj::isRun);

    RunTo("Start(Clone)");
    ASSERT_EQ(List()->front(), Control(1));
    // Out of order: the second control first changes nothing.
    RunTo(Control(2));
    EXPECT_EQ(List()->front(), Control(1));
    EXPECT_EQ(fixture.TextOf("KP"), "1");
    EXPECT_EQ(fixture.Prefs().GetInt("KP", 0), 1);
    EXPECT_EQ(fixture.Audio().Plays(Control(2), "punch"), 0);

    // Each punch moves everything on by one. On a five-control course control 2 gives counter 3,
    // label 3 and symbol entry 2; control 5 gives counter 6, label F, symbol entry 5 and the
    // finish as the head.
    for (int number = 1; number <= c.controls; ++number) {
        SCOPED_TRACE(Control(number));
        RunTo(Control(number));
        const bool last = number == c.controls;
        const std::string next = last ? "Finish(Clone)" : Control(number + 1);
        ASSERT_EQ(List()->front(), next);
        EXPECT_EQ(fixture.Prefs().GetInt("KP", 0), number + 1);
        EXPECT_EQ(fixture.TextOf("KP"), last ? "F" : std::to_string(number + 1));
        EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z" + std::to_string((*c.symbols)[static_cast<size_t>(number)]));
        EXPECT_NEAR(fixture.MapTurn(), LegTurn(Control(number), next), 1e-3f);
        EXPECT_EQ(fixture.Audio().Plays(Control(number), "punch"), 1);
    }
    EXPECT_EQ(fixture.PictureOf("znak"), "znaki/z0");
    EXPECT_TRUE(GloballObj::isRun);
    EXPECT_EQ(ads.ads.Shows(), 0);

    // The finish stops the runner where it first touches the finish.
    RunTo("Finish(Clone)", [] { return !GloballObj::isRun; });
    EXPECT_FALSE(GloballObj::isRun);
    EXPECT_TRUE(List()->empty());
    const int32_t seconds = GloballObj::iTime;
    // The clock counted the frames the run was on, in whole seconds.
    EXPECT_NEAR(static_cast<double>(seconds), runningFrames * 0.02, 1.0);
    EXPECT_GT(seconds, 60);
    EXPECT_EQ(fixture.TextOf("Watch"), findFn::TimeText(seconds));
    // Only level 2 stores a time; at level 1 the key must stay absent.
    const std::optional<int32_t> best = c.level == 2 ? std::optional<int32_t>(seconds) : std::nullopt;
    EXPECT_EQ(Stored("DistTime" + std::to_string(c.distNum)), best);
    EXPECT_EQ(Stored("LevelDo1"), c.unlock);
    EXPECT_TRUE(GloballObj::isVisR);
    // The setup hid these buttons 10000 to the left; the finish shifts them back to x 1780.
    for (const char* button : {"reload", "pause", "menu"}) {
        EXPECT_EQ(fixture.Object(button).GetTransform().Position().x, 1780.0f) << button;
    }
    EXPECT_EQ(fixture.Object("MapPanel").GetTransform().Position().x, RunFixture::mapPanelPosition.x - 10000.0f);
    EXPECT_EQ(fixture.Audio().Plays("Finish(Clone)", "finish"), 1);
    EXPECT_EQ(ads.ads.Shows(), 1);

    // The clock stands still after the finish.
    Frames(100);
    EXPECT_EQ(GloballObj::iTime, seconds);
    EXPECT_EQ(fixture.TextOf("Watch"), findFn::TimeText(seconds));
}

// The two beginner rows differ only in level, so they isolate the storing of the time; the rank 1
// row also expects an unlock, LevelDo1 = 1.
const CourseRun runs[] = {
    {"BeginnerElite", "For beginer", 0, 0, 5, &GloballObj::znaks1_0, 2, std::nullopt},
    {"BeginnerAmateur", "For beginer", 0, 0, 5, &GloballObj::znaks1_0, 1, std::nullopt},
    {"DistanceOneElite", "Distance 1", 1, 1, 10, &GloballObj::znaks1_1, 2, 1},
};

INSTANTIATE_TEST_SUITE_P(StudyMap, CourseRunTest, ::testing::ValuesIn(runs),
                         [](const ::testing::TestParamInfo<CourseRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kite::game
