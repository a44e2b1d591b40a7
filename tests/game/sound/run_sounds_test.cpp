// What a player hears from the main menu through a whole course, with the sound switch on, off, or off and on
// again: the menu music only while the switch is on; on the course the countdown, the punches and the finish
// always; the start signal and the footsteps only while it is on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/mathf.h"
#include "engine/audio/audio_source.h"
#include "engine/input/key.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "game/fixtures/run_fixture.h"
#include "game/menus/buttons.h"
#include "game/movement/footsteps.h"
#include "game/state/globall_obj.h"
#include "game/state/sound_clips.h"
#include "platform/headless/recording_audio_output.h"

namespace kite::game {
namespace {

using fixtures::RunFixture;
using fixtures::RunFixtureDef;
using platform::AudioAction;
using platform::AudioEvent;

constexpr base::Vector2 soundButtonAt{200.0f, 900.0f};
constexpr base::Vector2 playButtonAt{600.0f, 900.0f};

struct SoundCase {
    const char* name;
    // What "Sound" holds when the game starts; nullptr for nothing.
    const char* stored;
    // Taps on the sound button before "Play".
    int soundTaps;
    bool on;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

engine::GameObject& MenuButton(engine::Scene& scene, const char* name, base::Vector2 at) {
    engine::GameObject& button = scene.CreateObject(name);
    engine::UiRectDef rect;
    rect.size = {160.0f, 160.0f};
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {0.0f, 0.0f};
    rect.offset = at;
    button.AddComponent<engine::UiRect>(rect);
    return button;
}

class RunSoundsTest : public ::testing::TestWithParam<SoundCase> {
protected:
    static void SetUpTestSuite() { clips_ = std::make_unique<SoundClips>(SoundClips::Synthesise()); }
    static void TearDownTestSuite() { clips_.reset(); }

    static RunFixtureDef Def() {
        RunFixtureDef def;
        def.withRunnerController = true;
        def.runnerSpeed = 5.0f;
        def.groundHeight = 6.0f;
        // The runner hears its own steps; the fixture's flat ground is forest floor.
        def.extend = [](engine::Scene& scene, RunFixture&) {
            engine::GameObject* runner = scene.Find("Runner");
            ASSERT_NE(runner, nullptr);
            runner->AddComponent<engine::AudioSource>();
            FootstepsDef steps;
            steps.clips = clips_->footsteps;
            runner->AddComponent<Footsteps>(steps);
        };
        return def;
    }

    void SetUp() override {
        fixture.countdownClip = clips_->countdown;
        fixture.startSignalClip = clips_->startSignal;
        fixture.punchClip = clips_->punch;
        fixture.finishClip = clips_->finish;
        fixture.Platform().GetEngine().SetAudioOutput(&audio);
        // The main menu's sound and play buttons, wired as the game wires them.
        fixture.Platform().GetEngine().Scenes().Register("menu", [](engine::Scene& scene) {
            engine::GameObject& sound = MenuButton(scene, "BtnSound", soundButtonAt);
            sound.AddComponent<engine::AudioSource>(clips_->MusicSource());
            scene.CreateObject("SoundOn", &sound);
            scene.CreateObject("SoundOff", &sound);
            sound.AddComponent<Buttons>(ButtonsDef{true, clips_->menuMusic});
            MenuButton(scene, "Play", playButtonAt).AddComponent<Buttons>();
        });
        fixture.Prefs().SetString("Map", "Study map");
        fixture.Prefs().SetString("Dist", "For beginer");
        fixture.Prefs().SetInt("Rang", 0);
        fixture.Prefs().SetInt("DistNum", 0);
        fixture.Prefs().SetInt("Control", 1);
    }

    void Key(engine::Key key, bool held) { fixture.Platform().SetKey(key, held); }

    // Steers the runner with the arrow keys into the object's column, or until arrived says so, and lets the physics
    // report the contact.
    void RunTo(const std::string& name, const std::function<bool()>& arrived = nullptr) {
        const base::Vector3 target = fixture.Object(name).GetTransform().Position();
        const float reach = RunFixture::triggerWidth * 0.25f;
        for (int frame = 0; frame < 30000; ++frame) {
            const base::Vector3 at = fixture.Runner().GetTransform().Position();
            const float dx = target.x - at.x;
            const float dz = target.z - at.z;
            if ((std::fabs(dx) < reach && std::fabs(dz) < reach) || (arrived && arrived())) {
                Key(engine::Key::UpArrow, false);
                Key(engine::Key::LeftArrow, false);
                Key(engine::Key::RightArrow, false);
                fixture.Platform().RunFrames(3);
                return;
            }
            const float wanted = std::atan2(dx, dz) * base::rad2Deg;
            const float error = std::remainder(wanted - fixture.Runner().GetTransform().EulerAngles().y, 360.0f);
            Key(engine::Key::RightArrow, error > 1.0f);
            Key(engine::Key::LeftArrow, error < -1.0f);
            Key(engine::Key::UpArrow, std::fabs(error) < 20.0f);
            fixture.Platform().RunFrame();
        }
        FAIL() << "the runner did not reach " << name;
    }

    std::vector<AudioEvent> Steps() const {
        std::vector<AudioEvent> steps;
        for (const AudioEvent& event : audio.Events()) {
            if (event.action == AudioAction::Play && event.clip.rfind("step_", 0) == 0) {
                steps.push_back(event);
            }
        }
        return steps;
    }

    static inline std::unique_ptr<SoundClips> clips_;
    // Declared before the fixture, whose scenes stop their sources on it as they go.
    platform::RecordingAudioOutput audio;
    RunFixture fixture{Def()};
};

TEST_P(RunSoundsTest, FromTheMenuToTheFinish) {
    const SoundCase& c = GetParam();
    if (c.stored != nullptr) {
        fixture.Prefs().SetString("Sound", c.stored);
    }
    ASSERT_TRUE(fixture.Platform().Start("menu"));
    fixture.Platform().RunFrame();
    // The menu opens with the music playing, or silent.
    EXPECT_EQ(audio.IsSounding(clips_->menuMusic->name), c.stored == nullptr || std::string(c.stored) != "no");
    for (int i = 0; i < c.soundTaps; ++i) {
        fixture.Platform().Click(soundButtonAt);
    }
    // The music loops: long after its own length it is still heard, if the switch is on.
    fixture.Platform().RunSeconds(static_cast<float>(clips_->menuMusic->Duration()) + 5.0f);
    EXPECT_EQ(audio.IsSounding(clips_->menuMusic->name), c.on);

    fixture.Platform().Click(playButtonAt);
    fixture.Platform().RunFrame();
    ASSERT_EQ(fixture.Platform().GetEngine().Scenes().ActiveSceneName(), "Study map");
    EXPECT_FALSE(audio.IsSounding(clips_->menuMusic->name)) << "the music ends with the menu";
    audio.Clear();

    fixture.ClickStart();
    const double released = fixture.Platform().GetEngine().Clock().Time();
    fixture.Platform().RunSeconds(3.5f);
    ASSERT_TRUE(GloballObj::isRun);
    ASSERT_EQ(audio.Plays("StartBtn", "countdown"), 1) << "the countdown plays whatever the switch says";
    EXPECT_NEAR(audio.PlaysOf("countdown")[0].time, released, 0.05);
    const std::vector<AudioEvent> signals = audio.PlaysOf("start_signal");
    ASSERT_EQ(signals.size(), c.on ? 1u : 0u);
    if (c.on) {
        EXPECT_EQ(signals[0].object, "StartBtn");
        EXPECT_NEAR(signals[0].time, released + 3.0, 0.05);
    }

    RunTo("Start(Clone)");
    for (int control = 1; control <= 5; ++control) {
        const std::string name = "KP_" + std::to_string(control) + "(Clone)";
        RunTo(name);
        EXPECT_EQ(audio.Plays(name, "punch"), 1) << name << ": the punch plays whatever the switch says";
    }
    // The runner stops where it first touches the finish.
    RunTo("Finish(Clone)", [] { return !GloballObj::isRun; });
    ASSERT_FALSE(GloballObj::isRun);
    const std::vector<AudioEvent> finishes = audio.PlaysOf("finish");
    ASSERT_EQ(finishes.size(), 1u) << "the finish plays whatever the switch says";
    EXPECT_EQ(finishes[0].object, "Finish(Clone)");

    fixture.Platform().RunSeconds(3.0f);

    const std::vector<AudioEvent> steps = Steps();
    if (!c.on) {
        EXPECT_TRUE(steps.empty()) << steps.size() << " steps heard with the sound off";
        return;
    }
    // A course of a few hundred metres at 5 m/s is a few hundred steps, every one between the start signal and
    // the finish, on the forest floor.
    EXPECT_GT(steps.size(), 100u);
    for (const AudioEvent& step : steps) {
        EXPECT_GE(step.time, signals[0].time);
        EXPECT_LE(step.time, finishes[0].time);
        EXPECT_EQ(step.object, "Runner");
        EXPECT_EQ(step.clip.rfind("step_forest_floor_", 0), 0u) << step.clip;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SoundSwitch, RunSoundsTest,
    ::testing::Values(SoundCase{"FreshInstallation", nullptr, 0, true}, SoundCase{"SwitchedOff", nullptr, 1, false},
                      SoundCase{"SwitchedOffAndOnAgain", nullptr, 2, true}, SoundCase{"StoredOff", "no", 0, false},
                      SoundCase{"StoredOffSwitchedOn", "no", 1, true}, SoundCase{"StoredOtherThanNo", "NO", 0, true}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kite::game
