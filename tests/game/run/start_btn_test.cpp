/*
 * Drives the start button through pointer input and the simulated clock, then reads back the
 * label, the run flag, the button's place and the sounds it played. The flag is the static
 * GloballObj::isRun, which the tests both read and overwrite. The countdown tests first start the
 * scene, then release the button and sample the state at half seconds, away from the moments when
 * the label changes.
 */
#include "game/run/start_btn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_event.h"
#include "game/fixtures/run_fixture.h"

namespace kite::game {
namespace {

using base::Vector3;
using fixtures::RunFixture;

class StartBtnTest : public ::testing::Test {
protected:
    // The calls recorded while the scene starts are dropped, so the play counts in a test come
    // from its own taps.
    void StartScene() {
        fixture.Start();
        fixture.Audio().calls.clear();
    }

    // The countdown label and the run flag half a second into each second after the release.
    struct Second {
        std::string label;
        bool running;
    };
    // Releases the button and samples the state at 0.5, 1.5, 2.5 and 3.5 seconds. With tapAgain
    // the button is released once more right after the first sample, so a second countdown
    // overlaps the first.
    std::vector<Second> PlayCountdown(bool tapAgain) {
        fixture.ClickStart();
        const double released = fixture.Platform().GetEngine().Clock().Time();
        std::vector<Second> seconds;
        for (double at : {0.5, 1.5, 2.5, 3.5}) {
            const double now = fixture.Platform().GetEngine().Clock().Time();
            // The wait is measured from the release rather than from the previous sample, so time
            // used by frames or by the second click does not push later samples back.
            fixture.Platform().RunSeconds(static_cast<float>(released + at - now));
            seconds.push_back({fixture.TextOf("StartCount"), GloballObj::isRun});
            // The exact comparison holds because 0.5 comes unchanged from the list above.
            if (tapAgain && at == 0.5) {
                fixture.ClickStart();
            }
        }
        return seconds;
    }

    RunFixture fixture;
};

TEST_F(StartBtnTest, PressShrinksAndReleaseRestoresTheButton) {
    StartScene();
    engine::GameObject& button = fixture.Object("StartBtn");
    const Vector3 p = button.GetTransform().Position();
    fixture.Platform().PointerDown({p.x, p.y});
    // The pointer event is followed by a frame before the scale is read, both for the press and
    // for the release.
    fixture.Platform().RunFrame();
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3(0.9f, 0.9f, 0.9f));
    fixture.Platform().PointerUp({p.x, p.y});
    fixture.Platform().RunFrame();
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(StartBtnTest, CountsThreeTwoOneThenStartsTheRunAndLeavesTheScreen) {
    StartScene();
    const std::vector<Second> seconds = PlayCountdown(false);
    ASSERT_EQ(seconds.size(), 4u);
    // The label has no fourth text: it still reads 1 at 3.5 seconds, when the run is already on.
    const Second expected[] = {{"3", false}, {"2", false}, {"1", false}, {"1", true}};
    for (size_t i = 0; i < seconds.size(); ++i) {
        EXPECT_EQ(seconds[i].label, expected[i].label) << "second " << i;
        EXPECT_EQ(seconds[i].running, expected[i].running) << "second " << i;
    }
    // The button leaves the screen by being moved far up, not by being destroyed, so it can still
    // be looked up here.
    EXPECT_EQ(fixture.Object("StartBtn").GetTransform().Position(), Vector3(0.0f, 100000.0f, 0.0f));
    EXPECT_EQ(fixture.Audio().Plays("StartBtn", "countdown"), 1);
    EXPECT_EQ(fixture.Audio().Plays("StartBtn", "signal"), 1);
}

TEST_F(StartBtnTest, SoundOffSilencesOnlyTheStartSignal) {
    struct Case {
        const char* sound;
        bool stored;
        int signals;
    };
    // The match is exact: "no" silences the signal, while "NO" and an absent key leave it on.
    const Case cases[] = {{"no", true, 0}, {"yes", true, 1}, {"", false, 1}, {"NO", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.sound : "absent");
        // Each case needs a scene of its own, because the preference is stored before the start
        // and the play counts must begin at zero.
        RunFixture run;
        if (c.stored) {
            run.Prefs().SetString("Sound", c.sound);
        }
        run.Start();
        run.ClickStart();
        run.Platform().RunSeconds(3.5f);
        EXPECT_TRUE(GloballObj::isRun);
        EXPECT_EQ(run.Audio().Plays("StartBtn", "countdown"), 1);
        EXPECT_EQ(run.Audio().Plays("StartBtn", "signal"), c.signals);
        auto* audio = run.Object("StartBtn").GetComponent<engine::AudioSource>();
        ASSERT_NE(audio, nullptr);
        // A silenced signal also leaves the source's clip alone, so it is still the one from the
        // countdown.
        EXPECT_EQ(audio->Clip(), c.signals == 1 ? run.startSignalClip : run.countdownClip);
    }
}

TEST_F(StartBtnTest, SecondReleaseRunsASecondCountdownButStartsTheRunOnce) {
    StartScene();
    // The second release comes about 0.54 s after the first: both countdowns write the label.
    const std::vector<Second> seconds = PlayCountdown(true);
    ASSERT_EQ(seconds.size(), 4u);
    const Second expected[] = {{"3", false}, {"2", false}, {"1", false}, {"1", true}};
    for (size_t i = 0; i < seconds.size(); ++i) {
        EXPECT_EQ(seconds[i].label, expected[i].label) << "second " << i;
        EXPECT_EQ(seconds[i].running, expected[i].running) << "second " << i;
    }
    // A pause right after the first countdown started the run is not undone when the second one ends.
    GloballObj::isRun = false;
    // This reaches 5.5 seconds after the first release, well past the end of the second countdown.
    // Its signal still plays, hence two signals, but the flag stays off.
    fixture.Platform().RunSeconds(2.0f);
    EXPECT_FALSE(GloballObj::isRun);
    EXPECT_EQ(fixture.Audio().Plays("StartBtn", "countdown"), 2);
    EXPECT_EQ(fixture.Audio().Plays("StartBtn", "signal"), 2);
}

}  // namespace
}  // namespace kite::game
