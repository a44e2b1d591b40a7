/*
 * Moves a runner through a headless scene frame by frame and checks the footstep sounds that a
 * recording audio output collects. RunnerRig builds the scene, turns the run on and returns the
 * sounds played during each stretch of movement; the fixture passes its calls on to one such rig.
 * The tests then judge the times, clip names and volumes of those sounds. The run switch is static
 * state shared by all rigs, so each rig resets it when it is made and when it goes.
 */
#include "game/movement/footsteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/state/globall_obj.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/recording_audio_output.h"

namespace kite::game {
namespace {

using base::Vector3;

// The name is what matters, as the recorded events are told apart by it. The samples are left at
// zero and merely give the clip a length.
engine::AudioClipRef Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.resize(150);
    return clip;
}

// Four variants for each ground, called after it: "path_1" .. "path_4".
FootstepClips NamedClips() {
    // The list is indexed by the ground's numeric value, so the clips must be filled in that
    // order.
    FootstepClips clips;
    for (int g = 0; g < content::groundSoundCount; ++g) {
        for (int v = 1; v <= 4; ++v) {
            clips.byGround[static_cast<size_t>(g)].push_back(
                Clip(std::string(content::GroundSoundName(static_cast<GroundSound>(g))) + "_" + std::to_string(v)));
        }
    }
    return clips;
}

// Sets no groundAt, so tests that use this definition unchanged hear the forest floor's clips.
FootstepsDef WithClips() {
    FootstepsDef def;
    def.clips = NamedClips();
    return def;
}

// A runner alone in a scene, moved by the test frame by frame, with the run on.
class RunnerRig {
public:
    // Resetting on both sides keeps a run switched on by an earlier test out of this one, and this
    // one's out of the next.
    RunnerRig() { GloballObj::ResetForTests(); }
    ~RunnerRig() { GloballObj::ResetForTests(); }

    void Start(const FootstepsDef& def = WithClips(), bool withSource = true) {
        // The recorder goes in before the scene starts, so that no sound of the runner can be
        // missed.
        platform.GetEngine().SetAudioOutput(&audio);
        // The definition is captured by copy, because the callback can outlive this call and the
        // reference may name a temporary.
        platform.GetEngine().Scenes().Register("run", [this, def, withSource](engine::Scene& scene) {
            runner = &scene.CreateObject("Runner");
            if (withSource) {
                runner->AddComponent<engine::AudioSource>();
            }
            steps = &runner->AddComponent<Footsteps>(def);
        });
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(platform.Start("run"));
        // One frame passes with the run still off, and then the run begins. The runner has not
        // moved yet.
        platform.RunFrame();
        GloballObj::isRun = true;
    }

    // Moves the runner at a steady velocity for a time, a frame at a time; the steps played meanwhile.
    std::vector<platform::AudioEvent> Move(Vector3 velocity, float seconds) {
        // Remembers how many events exist already, so that only the sounds of this stretch are
        // returned.
        const size_t before = audio.Events().size();
        // Rounded, because a float division such as 20 / 0.02 may come out just under 1000, and
        // cutting it off would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / platform.FrameTime()));
        for (int i = 0; i < frames; ++i) {
            // The runner is moved before the frame runs, so each frame sees one full frame's
            // distance.
            runner->GetTransform().SetPosition(runner->GetTransform().Position() + velocity * platform.FrameTime());
            platform.RunFrame();
        }
        std::vector<platform::AudioEvent> plays;
        for (size_t i = before; i < audio.Events().size(); ++i) {
            // Other recorded actions are passed over; only a started sound counts as a step.
            if (audio.Events()[i].action == platform::AudioAction::Play) {
                plays.push_back(audio.Events()[i]);
            }
        }
        return plays;
    }

    // Declared before the platform, which stops the runner's source on it as it goes.
    platform::RecordingAudioOutput audio;
    // A fixed frame of 0.02 s, so a second is always 50 frames and the results do not depend on
    // the machine.
    platform::HeadlessPlatform platform{platform::HeadlessDef{0.02f, {}, false}};
    // Both pointers are null until Start has built the scene, which owns the objects behind them.
    engine::GameObject* runner = nullptr;
    Footsteps* steps = nullptr;
};

class FootstepsTest : public ::testing::Test {
protected:
    void Start(const FootstepsDef& def = WithClips(), bool withSource = true) { rig.Start(def, withSource); }
    std::vector<platform::AudioEvent> Move(Vector3 velocity, float seconds) { return rig.Move(velocity, seconds); }

    RunnerRig rig;
    // These references must come after rig, since members are set up in the order they are
    // declared. steps refers to the rig's pointer itself, so it shows the component as soon as
    // Start has created it.
    platform::HeadlessPlatform& platform = rig.platform;
    Footsteps*& steps = rig.steps;
};

TEST_F(FootstepsTest, TheStepRateFollowsThePaceAsPeopleStep) {
    struct Pace {
        float speed;
        double minRate;
        double maxRate;
    };
    // A walk, a jog, a steady run, a sprint.
    const Pace paces[] = {{1.2f, 1.7, 2.2}, {3.0f, 2.4, 2.8}, {5.0f, 2.8, 3.2}, {8.0f, 3.3, 3.8}};
    Start();
    double previous = 0.0;
    for (const Pace& pace : paces) {
        SCOPED_TRACE(pace.speed);
        // Over 20 s a single step more or less shifts the rate by only 0.05, well inside the
        // ranges above.
        const double rate = static_cast<double>(Move({pace.speed, 0.0f, 0.0f}, 20.0f).size()) / 20.0;
        EXPECT_GE(rate, pace.minRate);
        EXPECT_LE(rate, pace.maxRate);
        // The rate must rise with every pace, even where two ranges would allow equal values.
        EXPECT_GT(rate, previous);
        previous = rate;
        EXPECT_NEAR(steps->Speed(), pace.speed, 1e-3f);
    }
}

TEST_F(FootstepsTest, StepsComeEvenlySpaced) {
    Start();
    const std::vector<platform::AudioEvent> plays = Move({0.0f, 0.0f, 5.0f}, 10.0f);
    ASSERT_GE(plays.size(), 20u);
    // The interval comes from the component's own rate, so this test checks even spacing and not
    // the rate itself.
    const double interval = 1.0 / static_cast<double>(steps->StepRate(5.0f));
    for (size_t i = 1; i < plays.size(); ++i) {
        // Within one frame of the interval.
        EXPECT_NEAR(plays[i].time - plays[i - 1].time, interval, 0.021) << "step " << i;
    }
}

TEST_F(FootstepsTest, NoStepsStandingShufflingFallingOrPutSomewhere) {
    Start();
    EXPECT_TRUE(Move({0.0f, 0.0f, 0.0f}, 5.0f).empty()) << "standing";
    // 0.2 m/s is under the 0.3 m/s at which steps begin.
    EXPECT_TRUE(Move({0.2f, 0.0f, 0.0f}, 5.0f).empty()) << "slower than the standing speed";
    // Only movement over the ground counts, so a fast fall must stay silent.
    EXPECT_TRUE(Move({0.0f, -9.0f, 0.0f}, 2.0f).empty()) << "falling on the spot";
    // Put 100 m away in one frame, again and again.
    EXPECT_TRUE(Move({5000.0f, 0.0f, 0.0f}, 1.0f).empty()) << "teleported";
}

TEST_F(FootstepsTest, SilentWhileTheRunIsOffAndFromTheStartOfTheRun) {
    Start();
    // Start has just turned the run on, so it has to be turned off again here.
    GloballObj::isRun = false;
    EXPECT_TRUE(Move({4.0f, 0.0f, 0.0f}, 5.0f).empty());
    GloballObj::isRun = true;
    const std::vector<platform::AudioEvent> plays = Move({4.0f, 0.0f, 0.0f}, 1.0f);
    // The clock now stands at the end of the one-second move, so the time less 1.0 is when the
    // runner set out. Without this check front() would be called on an empty list.
    ASSERT_FALSE(plays.empty());
    // Setting out, the first step follows closely.
    EXPECT_LT(plays.front().time - (platform.GetEngine().Clock().Time() - 1.0), 0.15);
}

TEST_F(FootstepsTest, AWalkerWithoutARunStepsWhenever) {
    FootstepsDef def = WithClips();
    // With this off the run switch is ignored, and the steps depend on movement alone.
    def.onlyWhileRunning = false;
    Start(def);
    GloballObj::isRun = false;
    EXPECT_FALSE(Move({1.5f, 0.0f, 0.0f}, 3.0f).empty());
}

TEST_F(FootstepsTest, TheSoundSwitchSilencesThem) {
    struct Case {
        const char* sound;
        bool stored;
        bool heard;
    };
    // Only the exact text "no" silences the steps. "No" with a capital letter and a missing key
    // both leave them audible.
    const Case cases[] = {{"no", true, false}, {"yes", true, true}, {"", false, true}, {"No", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.sound : "absent");
        // Each case gets its own rig, as the preference has to be stored before the scene starts.
        // The fixture's rig stays unstarted in this test.
        RunnerRig run;
        if (c.stored) {
            run.platform.Prefs().SetString("Sound", c.sound);
        }
        run.Start();
        EXPECT_EQ(!run.Move({4.0f, 0.0f, 0.0f}, 3.0f).empty(), c.heard);
    }
}

TEST_F(FootstepsTest, TheGroundUnderTheRunnerChoosesTheSound) {
    FootstepsDef def = WithClips();
    def.groundAt = [](float x, float /*z*/) { return x < 50.0f ? GroundSound::Path : GroundSound::Marsh; };
    Start(def);
    const std::vector<platform::AudioEvent> plays = Move({4.0f, 0.0f, 0.0f}, 25.0f);
    ASSERT_GT(plays.size(), 60u);
    for (const platform::AudioEvent& play : plays) {
        // 4 m/s from x = 0: the runner crosses x = 50 at 12.5 s after setting out.
        const double setOut = plays.front().time;
        // Steps within 0.1 s of the crossing are left unchecked, because the first step only
        // roughly marks the setting out and positions change a frame at a time.
        const bool onPath = play.time - setOut < 12.4;
        const bool onMarsh = play.time - setOut > 12.6;
        if (onPath) {
            // rfind with position 0 matches only at the beginning, so this asks whether the name
            // starts with "path_".
            EXPECT_EQ(play.clip.rfind("path_", 0), 0u) << play.clip << " at " << play.time;
        } else if (onMarsh) {
            EXPECT_EQ(play.clip.rfind("marsh_", 0), 0u) << play.clip << " at " << play.time;
        }
        EXPECT_EQ(play.object, "Runner");
    }
}

TEST_F(FootstepsTest, NoTwoStepsInARowSoundAlikeAndEveryVariantIsHeard) {
    Start();
    const std::vector<platform::AudioEvent> plays = Move({0.0f, 0.0f, 4.0f}, 15.0f);
    ASSERT_GT(plays.size(), 30u);
    std::set<std::string> heard;
    for (size_t i = 0; i < plays.size(); ++i) {
        heard.insert(plays[i].clip);
        if (i > 0) {
            // Only neighbouring steps must differ; a variant may return after another one has been
            // heard.
            EXPECT_NE(plays[i].clip, plays[i - 1].clip) << "step " << i;
        }
    }
    EXPECT_EQ(heard, (std::set<std::string>{"forest_floor_1", "forest_floor_2", "forest_floor_3", "forest_floor_4"}));
}

TEST_F(FootstepsTest, ARunIsLouderThanAWalk) {
    Start();
    const std::vector<platform::AudioEvent> walk = Move({1.0f, 0.0f, 0.0f}, 3.0f);
    const std::vector<platform::AudioEvent> run = Move({6.0f, 0.0f, 0.0f}, 3.0f);
    ASSERT_FALSE(walk.empty());
    ASSERT_FALSE(run.empty());
    // The last step of each stretch is taken, when the runner has long settled at the new pace.
    EXPECT_LT(walk.back().volume, 0.6f);
    EXPECT_FLOAT_EQ(run.back().volume, 1.0f);
    EXPECT_FLOAT_EQ(steps->StepVolume(0.3f), 0.45f);
    // Just under 0.3 m/s the rate is exactly 0, meaning no steps. A speed that is not a number
    // gives 0 as well, and a huge speed is held at 4.5 steps a second.
    EXPECT_EQ(steps->StepRate(0.29f), 0.0f);
    EXPECT_EQ(steps->StepRate(std::nanf("")), 0.0f);
    EXPECT_FLOAT_EQ(steps->StepRate(1000.0f), 4.5f);
}

TEST_F(FootstepsTest, AGroundWithoutSoundsBorrowsTheForestFloorsOnceLogged) {
    FootstepsDef def;
    def.clips = NamedClips();
    // The marsh loses its clips while groundAt reports marsh everywhere, so every step has to
    // borrow.
    def.clips.byGround[static_cast<size_t>(GroundSound::Marsh)].clear();
    def.groundAt = [](float, float) { return GroundSound::Marsh; };
    Start(def);
    const std::vector<platform::AudioEvent> plays = Move({4.0f, 0.0f, 0.0f}, 3.0f);
    ASSERT_FALSE(plays.empty());
    for (const platform::AudioEvent& play : plays) {
        EXPECT_EQ(play.clip.rfind("forest_floor_", 0), 0u) << play.clip;
    }
    int lines = 0;
    for (const std::string& line : platform.LogLines().Lines()) {
        lines += line.find("no step sounds for marsh") != std::string::npos ? 1 : 0;
    }
    // The gap is met at each step but may be logged only once, or the log would fill up during a
    // run.
    EXPECT_EQ(lines, 1);
}

TEST_F(FootstepsTest, BadGroundsAndMissingSoundsAreLoggedOnceAndNeverCrash) {
    FootstepsDef def;
    def.clips = NamedClips();
    // 200 lies beyond the known grounds, so it must not be used as an index into the clips. The
    // steps fall back to the forest floor.
    def.groundAt = [](float, float) { return static_cast<GroundSound>(200); };
    Start(def);
    const std::vector<platform::AudioEvent> plays = Move({4.0f, 0.0f, 0.0f}, 3.0f);
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.front().clip.rfind("forest_floor_", 0), 0u);
    EXPECT_TRUE(platform.LogLines().Contains("ground 200 is no ground"));

    // Making another rig resets the shared run switch, and its Start turns the run on again. The
    // earlier rig is not moved after this.
    RunnerRig bare;
    FootstepsDef none;
    // Clips exist for ground 1 alone, so the forest floor has none to lend. The steps stay silent
    // and do not take whatever clip there is.
    none.clips.byGround[1].push_back(Clip("only_path"));
    bare.Start(none);
    EXPECT_TRUE(bare.Move({4.0f, 0.0f, 0.0f}, 3.0f).empty());
    EXPECT_TRUE(bare.platform.LogLines().Contains("no step sounds; the steps are silent"));

    RunnerRig mute;
    // Here the clips are complete but the runner has no audio source, which must lead to silence
    // and a log line.
    mute.Start(WithClips(), false);
    EXPECT_TRUE(mute.Move({4.0f, 0.0f, 0.0f}, 3.0f).empty());
    EXPECT_TRUE(mute.platform.LogLines().Contains("no audio source"));
}

}  // namespace
}  // namespace kite::game
