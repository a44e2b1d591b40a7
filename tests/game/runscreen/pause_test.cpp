/*
 * Taps the pause button of a headless run scene and checks the run flag, the stored preference,
 * the joystick and the button's picture. The first tap stops the run and stores whether it was
 * going; the second restores that state. The flag is static, so the scene helper resets it as each
 * fixture is built and destroyed.
 */
#include "game/runscreen/pause.h"

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "game/runscreen/run_screen_scene.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {
namespace {

using testing::RunScreenScene;

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override { run.Start(); }

    void TapPause() { run.platform.Click(RunScreenScene::pauseAt); }

    RunScreenScene run;
};

TEST_F(PauseTest, PausingARunningRunFreezesItAndResumingRestartsIt) {
    GloballObj::isRun = true;
    TapPause();
    EXPECT_FALSE(GloballObj::isRun);
    // The fallback of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(run.platform.Prefs().Get(keys::isRun, -1), 1);
    EXPECT_FALSE(run.Joystick().IsEnabled());
    EXPECT_EQ(run.PauseButtonPicture(), run.playPicture);
    // A paused run still counts as under way although isRun is false, unlike a run that never
    // started.
    EXPECT_TRUE(Pause::RunUnderWay(run.Scene()));

    TapPause();
    EXPECT_TRUE(GloballObj::isRun);
    EXPECT_TRUE(run.Joystick().IsEnabled());
    EXPECT_EQ(run.PauseButtonPicture(), run.pausePicture);
}

TEST_F(PauseTest, PausingBeforeTheStartLeavesTheRunOffOnResume) {
    TapPause();
    EXPECT_EQ(run.platform.Prefs().Get(keys::isRun, -1), 0);
    EXPECT_FALSE(Pause::RunUnderWay(run.Scene()));
    TapPause();
    EXPECT_FALSE(GloballObj::isRun);
    // The button still switches back, and the joystick works again.
    EXPECT_EQ(run.PauseButtonPicture(), run.pausePicture);
    EXPECT_TRUE(run.Joystick().IsEnabled());
}

TEST_F(PauseTest, ShrinksWhilePressed) {
    // Press and release get a frame each, so the shrunken state can be seen; the pause itself
    // comes with the release.
    run.platform.PointerDown(RunScreenScene::pauseAt);
    run.platform.RunFrame();
    EXPECT_EQ(run.Object("pause").GetTransform().LocalScale(), (base::Vector3{0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(run.Object("pause").GetComponent<Pause>()->IsPaused());
    run.platform.PointerUp(RunScreenScene::pauseAt);
    run.platform.RunFrame();
    EXPECT_EQ(run.Object("pause").GetTransform().LocalScale(), (base::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(run.Object("pause").GetComponent<Pause>()->IsPaused());
}

}  // namespace
}  // namespace kite::game
