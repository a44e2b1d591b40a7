// Reload, leave and the confirmation dialog.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/pref_store.h"
#include "game/runscreen/dialog_yes.h"
#include "game/runscreen/run_screen_scene.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {
namespace {

using testing::RunScreenOptions;
using testing::RunScreenScene;

// A run part-way round the beginner course.
void RunUnderWay(engine::PrefStore& prefs) {
    GloballObj::isRun = true;
    // Drops the first three names from the seven of the beginner list, which leaves the four that
    // later checks count.
    GloballObj::dst1->erase(GloballObj::dst1->begin(), GloballObj::dst1->begin() + 3);
    prefs.Set(keys::kp, 3);
}

// A reset refills both order lists, seven names in dst1 and twelve in dist, stops the run and puts
// the kp key back to 1. The fallback of -1 makes a missing key fail the check.
void ExpectReset(const engine::PrefStore& prefs) {
    EXPECT_FALSE(GloballObj::isRun);
    EXPECT_EQ(GloballObj::dst1->size(), 7u);
    EXPECT_EQ(GloballObj::dist->size(), 12u);
    EXPECT_EQ(prefs.Get(keys::kp, -1), 1);
}

// Leaves a run under way without a confirmation, so the buttons act on the first tap.
class LeaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.Start();
        run.platform.Prefs().Set(keys::map, "Study map");
        run.platform.Prefs().Set(keys::dist, "For beginer");
        RunUnderWay(run.platform.Prefs());
    }

    RunScreenScene run;
};

TEST_F(LeaveTest, ReloadResetsTheRunAndStartsTheSameSceneAgain) {
    run.platform.Click(RunScreenScene::reloadAt);
    // One build came from the start and the second from the reload, which tells a rebuilt scene
    // from one left standing.
    EXPECT_EQ(run.builds, 2);
    EXPECT_EQ(run.SceneName(), "Study map");
    ExpectReset(run.platform.Prefs());
    // The stored course must survive the reset, or the reload would come up on another one.
    EXPECT_EQ(run.platform.Prefs().Get(keys::map, ""), "Study map");
    EXPECT_EQ(run.platform.Prefs().Get(keys::dist, ""), "For beginer");
}

TEST_F(LeaveTest, MenuResetsTheRunAndOpensTheMainMenu) {
    run.platform.Click(RunScreenScene::menuAt);
    EXPECT_EQ(run.SceneName(), "menu");
    ExpectReset(run.platform.Prefs());
}

// A stored dialog role with the question it brings up and the result of answering yes.
struct QuestionCase {
    int32_t role = 0;
    std::string question;
    // The scene yes leads to, or "" when yes does nothing.
    std::string sceneAfterYes;
};

class DialogQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(DialogQuestionTest, AsksItsQuestionAndYesDoesWhatItAsked) {
    RunScreenScene run;
    run.Start();
    RunUnderWay(run.platform.Prefs());
    // The role is stored before the dialog is shown, because the question is chosen on showing.
    run.platform.Prefs().Set(keys::dialog, GetParam().role);
    run.Object("Dialog").SetActive(true);
    run.platform.RunFrame();
    EXPECT_EQ(run.Question(), GetParam().question);
    EXPECT_FALSE(GloballObj::isRun);
    // The running state moves into the stored key while the flag itself is off, so that answering
    // no can restore it.
    EXPECT_EQ(run.platform.Prefs().Get(keys::isRun, -1), 1);
    EXPECT_FALSE(run.Object("Joystick").ActiveSelf());

    run.platform.Click(RunScreenScene::yesAt);
    if (GetParam().sceneAfterYes.empty()) {
        // For a role without an action, yes changes nothing: the dialog stays up, the scene is not
        // rebuilt and the list still has its four names.
        EXPECT_EQ(run.builds, 1);
        EXPECT_TRUE(run.DialogShown());
        EXPECT_EQ(GloballObj::dst1->size(), 4u);
    } else {
        EXPECT_EQ(run.SceneName(), GetParam().sceneAfterYes);
        // Opening the menu does not raise the count, since it counts builds of the run scene.
        EXPECT_EQ(run.builds, GetParam().sceneAfterYes == "Study map" ? 2 : 1);
        ExpectReset(run.platform.Prefs());
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, DialogQuestionTest,
                         ::testing::Values(QuestionCase{0, "Reload distance?", "Study map"},
                                           QuestionCase{1, "Quit menu?", "menu"},
                                           QuestionCase{5, "Are you sure?", ""}));

class DialogTest : public ::testing::Test {
protected:
    // Shown from outside any callback, the dialog's scripts wake in the next frame.
    void Open(int32_t role) {
        run.platform.Prefs().Set(keys::dialog, role);
        run.Object("Dialog").SetActive(true);
        run.platform.RunFrame();
    }

    RunScreenScene run;
};

TEST_F(DialogTest, NoLetsARunningRunGoOn) {
    run.Start();
    GloballObj::isRun = true;
    // Showing the dialog stops the run, and closing it with no starts it again and brings the
    // joystick back.
    Open(0);
    EXPECT_FALSE(GloballObj::isRun);
    run.platform.Click(RunScreenScene::noAt);
    EXPECT_TRUE(GloballObj::isRun);
    EXPECT_TRUE(run.Object("Joystick").ActiveSelf());
    EXPECT_FALSE(run.DialogShown());
    EXPECT_EQ(run.builds, 1);
}

TEST_F(DialogTest, NoBeforeTheStartLeavesTheRunOff) {
    run.Start();
    Open(1);
    // The stored 0 records that nothing was running, so no must not start the run.
    EXPECT_EQ(run.platform.Prefs().Get(keys::isRun, -1), 0);
    run.platform.Click(RunScreenScene::noAt);
    EXPECT_FALSE(GloballObj::isRun);
    EXPECT_FALSE(run.DialogShown());
}

TEST_F(DialogTest, EachShowingAsksAgain) {
    run.Start();
    GloballObj::isRun = true;
    Open(0);
    // The dialog is hidden here and opened again with another role, so the question and the stop
    // must be renewed on every showing.
    run.platform.Click(RunScreenScene::noAt);
    Open(1);
    EXPECT_EQ(run.Question(), "Quit menu?");
    EXPECT_FALSE(GloballObj::isRun);
}

TEST_F(DialogTest, YesFollowsTheQuestionOnScreenEvenIfTheKeyChangedMeanwhile) {
    run.Start();
    Open(1);
    // A tap on the run screen behind the dialog writes 0.
    run.platform.Prefs().Set(keys::dialog, 0);
    run.platform.Click(RunScreenScene::yesAt);
    EXPECT_EQ(run.SceneName(), "menu");
}

TEST_F(DialogTest, APausedRunStaysPausedThroughTheDialogAndResumesLater) {
    run.Start();
    GloballObj::isRun = true;
    // The pause stores a 1 for the run it stopped. The dialog then opens with the flag already off
    // and must not overwrite that 1 with 0.
    run.platform.Click(RunScreenScene::pauseAt);
    Open(0);
    // Asking must not lose what the pause kept.
    EXPECT_EQ(run.platform.Prefs().Get(keys::isRun, -1), 1);
    run.platform.Click(RunScreenScene::noAt);
    // No returns to the state before the question, which was paused; the second tap on pause is
    // what resumes the run.
    EXPECT_FALSE(GloballObj::isRun);
    run.platform.Click(RunScreenScene::pauseAt);
    EXPECT_TRUE(GloballObj::isRun);
}

TEST(DialogTiltTest, NoLeavesTheJoystickHiddenInTiltMode) {
    // The last option turns on tilt control, where the joystick is hidden from the beginning and
    // must not be revealed when the dialog closes.
    RunScreenScene run(RunScreenOptions{{}, false, true});
    run.Start();
    GloballObj::isRun = true;
    run.platform.Prefs().Set(keys::dialog, 0);
    run.Object("Dialog").SetActive(true);
    run.platform.RunFrame();
    run.platform.Click(RunScreenScene::noAt);
    EXPECT_TRUE(GloballObj::isRun);
    EXPECT_FALSE(run.Object("Joystick").ActiveSelf());
}

TEST(ConfirmedLeaveRunTest, DuringARunReloadAndMenuAskFirst) {
    struct Case {
        base::Vector2 button;
        std::string question;
        std::string sceneAfterYes;
    };
    for (const Case& c : {Case{RunScreenScene::reloadAt, "Reload distance?", "Study map"},
                          Case{RunScreenScene::menuAt, "Quit menu?", "menu"}}) {
        // The second option makes the leaving buttons ask first. Each case gets a fresh scene
        // because yes leaves or rebuilds it.
        RunScreenScene fresh{RunScreenOptions{{}, true, false}};
        fresh.Start();
        RunUnderWay(fresh.platform.Prefs());
        fresh.platform.Click(c.button);
        EXPECT_TRUE(fresh.DialogShown()) << c.question;
        EXPECT_EQ(fresh.Question(), c.question);
        EXPECT_EQ(fresh.builds, 1);
        // Four names are what RunUnderWay left, so the list has not been refilled yet.
        EXPECT_EQ(GloballObj::dst1->size(), 4u) << "nothing is reset before the answer";
        fresh.platform.Click(RunScreenScene::yesAt);
        EXPECT_EQ(fresh.SceneName(), c.sceneAfterYes);
        ExpectReset(fresh.platform.Prefs());
    }
}

class ConfirmedLeaveTest : public ::testing::Test {
protected:
    void SetUp() override { run.Start(); }

    RunScreenScene run{RunScreenOptions{{}, true, false}};
};

TEST_F(ConfirmedLeaveTest, APausedRunAsksToo) {
    GloballObj::isRun = true;
    // The pause turns the run flag off, so the flag alone cannot decide whether there is a run to
    // lose.
    run.platform.Click(RunScreenScene::pauseAt);
    run.platform.Click(RunScreenScene::menuAt);
    EXPECT_TRUE(run.DialogShown());
    EXPECT_EQ(run.SceneName(), "Study map");
}

TEST_F(ConfirmedLeaveTest, PauseWaitsWhileTheDialogAsks) {
    for (const base::Vector2 leave : {RunScreenScene::menuAt, RunScreenScene::reloadAt}) {
        SCOPED_TRACE(leave == RunScreenScene::menuAt ? "leave" : "reload");
        GloballObj::isRun = true;
        // The picture shown while running is remembered, as a pause tap that took effect would
        // change it.
        const engine::PictureRef running = run.PauseButtonPicture();
        run.platform.Click(leave);
        ASSERT_TRUE(run.DialogShown());
        // This tap falls on the pause button while the dialog is up and must be ignored; otherwise
        // the answer no would not give back a running run.
        run.platform.Click(RunScreenScene::pauseAt);
        EXPECT_EQ(run.PauseButtonPicture(), running) << "the pause button paused under the dialog";
        run.platform.Click(RunScreenScene::noAt);
        EXPECT_TRUE(GloballObj::isRun) << "no did not give the run back";
        // The pause button still works as before.
        run.platform.Click(RunScreenScene::pauseAt);
        EXPECT_FALSE(GloballObj::isRun);
        // The second tap resumes the run, so the loop's next round begins with the pause button in
        // its running state.
        run.platform.Click(RunScreenScene::pauseAt);
        EXPECT_TRUE(GloballObj::isRun) << "the clock never runs again";
    }
}

TEST_F(ConfirmedLeaveTest, WithNoRunToLoseTheyActAtOnce) {
    // No run was started or paused, so the menu opens on the first tap with no question.
    run.platform.Click(RunScreenScene::menuAt);
    EXPECT_EQ(run.SceneName(), "menu");
}

TEST_F(ConfirmedLeaveTest, NoGoesBackToTheRun) {
    GloballObj::isRun = true;
    run.platform.Click(RunScreenScene::reloadAt);
    run.platform.Click(RunScreenScene::noAt);
    EXPECT_TRUE(GloballObj::isRun);
    EXPECT_FALSE(run.DialogShown());
    // The count is still 1, so the refused reload did not rebuild the scene.
    EXPECT_EQ(run.builds, 1);
}

}  // namespace
}  // namespace kite::game
