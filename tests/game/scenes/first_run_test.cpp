// A newcomer's first run on the real run scene: tilt steering, the phone held still after the countdown, then
// tilted; the first control reached before the start, then the start run through. What the run screen says at
// each step, and that each word goes once it has nothing left to say.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/vector3.h"
#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/fixtures/fake_resources.h"
#include "game/movement/plaer_accal.h"
#include "game/runscreen/run_feedback.h"
#include "game/runscreen/run_prompts.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::scenes {
namespace {

constexpr float frameTime = 0.02f;
// The phone as the newcomer holds it when the run opens, and tilted flat enough to wake the steering. Tilted that
// far it stands past the stop angle, so the runner stays where the test puts it.
constexpr base::Vector3 heldStill{0.0f, -0.6f, -0.8f};
constexpr base::Vector3 tiltedUpright{0.0f, -1.0f, 0.0f};

class FirstRunTest : public ::testing::Test {
protected:
    FirstRunTest() : platform_(platform::HeadlessDef{frameTime, {1080, 1920}, false}) {
        GloballObj::ResetForTests();
        platform_.GetEngine().SetContent(&content_);
        platform_.GetEngine().SetResources(&resources_);
        platform_.GetEngine().Scenes().Register("Study map", BuildRunScene);
        platform_.GetEngine().Scenes().Register("menu", [](engine::Scene&) {});
    }
    ~FirstRunTest() override { GloballObj::ResetForTests(); }

    void Open() {
        // A fresh install: the beginner course, tilt steering, the beginner level.
        platform_.SetAccelerometer(heldStill);
        ASSERT_TRUE(platform_.Start("Study map"));
        ASSERT_TRUE(SceneLoading::WaitUntilLoaded(platform_.GetEngine(), [this] { platform_.RunFrame(); }));
        platform_.RunFrame();
    }
    engine::Scene& Scene() { return *platform_.GetEngine().Scenes().ActiveScene(); }
    engine::GameObject& Object(const char* name) {
        engine::GameObject* object = Scene().FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    std::string Prompt() { return Object(RunPrompts::objectName).GetComponent<RunPrompts>()->Shown(); }
    void Seconds(float seconds) { platform_.RunFrames(static_cast<int>(std::lround(seconds / frameTime))); }
    void ClickStart() {
        const engine::Rect start = Object("StartBtn").GetComponent<engine::UiRect>()->ScreenRect();
        platform_.Click({start.x + start.width * 0.5f, start.y + start.height * 0.5f});
    }
    // Puts the runner on the object and gives the physics a few steps to see it there.
    void StandAt(const char* name) {
        Object("Runner").GetTransform().SetPosition(Object(name).GetTransform().Position());
        Seconds(0.1f);
    }
    base::Vector3 RunnerAt() { return Object("Runner").GetTransform().Position(); }

    GameContent content_;
    fixtures::FakeResources resources_;
    platform::HeadlessPlatform platform_;
};

TEST_F(FirstRunTest, TheRunScreenSaysWhatTheRunWaitsForAndStopsSayingItOnceDone) {
    Open();
    // Before the countdown the start button is the thing to press: no prompt over it.
    EXPECT_EQ(Prompt(), "");
    ClickStart();
    Seconds(3.2f);
    ASSERT_TRUE(GloballObj::isRun) << "the countdown did not start the run";

    // Held still for three seconds: nothing moves, and the screen says why for all of them.
    const base::Vector3 before = RunnerAt();
    for (int second = 0; second < 3; ++second) {
        EXPECT_EQ(Prompt(), RunPrompts::tiltToRun) << "after " << second << " s";
        Seconds(1.0f);
    }
    EXPECT_LT((RunnerAt() - before).Magnitude(), 0.05f);
    // Where the desktop stands in for the phone's sensor, the prompt names the keys that tilt it.
    platform_.GetEngine().Input().SetTiltHint("W tilts the phone forward");
    platform_.RunFrame();
    EXPECT_EQ(Prompt(), std::string(RunPrompts::tiltToRun) + "\nW tilts the phone forward");

    // Tilted: the steering wakes and the prompt turns to the start.
    platform_.SetAccelerometer(tiltedUpright);
    Seconds(0.1f);
    ASSERT_TRUE(Object("Runner").GetComponent<PlaerAccal>()->IsBegin());
    EXPECT_EQ(Prompt(), RunPrompts::runThroughStart);

    // The first control before the start: it does not count, and the screen says why for a few seconds.
    StandAt("KP_1(Clone)");
    EXPECT_EQ(Prompt(), RunPrompts::startFirst);
    EXPECT_EQ(Object("KP").GetComponent<engine::Text>()->GetText(), "1");
    Seconds(RunPrompts::messageSeconds);
    EXPECT_EQ(Prompt(), RunPrompts::runThroughStart);
    // Back at the control, the word comes again, and running through the start ends it at once.
    StandAt("Finish(Clone)");
    StandAt("KP_1(Clone)");
    EXPECT_EQ(Prompt(), RunPrompts::startFirst);
    // Past the start, the first run's hint about the map takes over.
    StandAt("Start(Clone)");
    EXPECT_EQ(Prompt(), RunPrompts::mapHint);

    // Now the control counts, and the punch shows: a flash, the next number popping in, a buzz.
    StandAt("KP_1(Clone)");
    EXPECT_EQ(Object("KP").GetComponent<engine::Text>()->GetText(), "2");
    const RunFeedback& feedback = *Object(RunFeedback::objectName).GetComponent<RunFeedback>();
    EXPECT_GT(feedback.FlashStrength(), 0.0f);
    EXPECT_GT(feedback.NumberScale(), 1.0f);
    EXPECT_EQ(platform_.Services().Vibrations().size(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(feedback.FlashStrength(), 0.0f);
    EXPECT_EQ(feedback.NumberScale(), 1.0f);

    // The map opened, its hint is done with; the symbol's hint stands for a few seconds, then nothing.
    EXPECT_EQ(Prompt(), RunPrompts::mapHint);
    platform_.Click({1080.0f * 0.25f, 1920.0f * 0.5f});
    platform_.RunFrame();
    ASSERT_TRUE(GloballObj::isVisL);
    EXPECT_EQ(Prompt(), RunPrompts::symbolHint);
    Seconds(RunPrompts::symbolHintSeconds + 0.1f);
    EXPECT_EQ(Prompt(), "");
    EXPECT_EQ(platform_.Prefs().GetInt(RunPrompts::hintsDoneKey, 0), 3);
}

// Hints once done with never come back: the next run has none past the start.
TEST_F(FirstRunTest, TheFirstRunHintsDoNotComeBack) {
    platform_.Prefs().SetInt(RunPrompts::hintsDoneKey, 3);
    Open();
    ClickStart();
    platform_.SetAccelerometer(tiltedUpright);
    Seconds(3.2f);
    EXPECT_EQ(Prompt(), RunPrompts::runThroughStart);
    StandAt("Start(Clone)");
    for (int second = 0; second < 3; ++second) {
        EXPECT_EQ(Prompt(), "");
        Seconds(1.0f);
    }
}

}  // namespace
}  // namespace kite::game::scenes
