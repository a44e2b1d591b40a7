/*
 * Taps the run screen's canvas and checks which half each tap belongs to and what it shows or
 * hides. The left half toggles the map panel and the right half the three run buttons, both by
 * moving objects 10000 along x and keeping the state in GloballObj::isVisL and isVisR. The midline
 * is tested separately over several screen widths.
 */
#include "game/runscreen/canvas_click.h"

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "game/runscreen/run_screen_scene.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {
namespace {

using testing::RunScreenScene;

// A screen width and the midline expected for it.
struct MidlineCase {
    int width = 0;
    float midleX = 0.0f;
};

class CanvasClickMidlineTest : public ::testing::TestWithParam<MidlineCase> {};

TEST_P(CanvasClickMidlineTest, HalvesTheWidthInWholePixels) {
    RunScreenScene run({engine::Screen{GetParam().width, 1080}});
    run.Start();
    const CanvasClick* canvas = run.Object("Canvas").GetComponent<CanvasClick>();
    // The width is halved as an integer before it becomes a float: 1081 gives 540 and not 540.5,
    // and a width of 1 gives 0.
    EXPECT_EQ(canvas->MidleX(), GetParam().midleX) << "width " << GetParam().width;
}

INSTANTIATE_TEST_SUITE_P(Widths, CanvasClickMidlineTest,
                         ::testing::Values(MidlineCase{1920, 960.0f}, MidlineCase{1081, 540.0f},
                                           MidlineCase{1080, 540.0f}, MidlineCase{1, 0.0f}, MidlineCase{0, 0.0f}));

class CanvasClickTest : public ::testing::Test {
protected:
    void SetUp() override { run.Start(); }

    RunScreenScene run;
};

TEST_F(CanvasClickTest, LeftTapShowsTheMapPanelAndASecondPutsItBackExactly) {
    run.platform.Click({100.0f, 500.0f});
    EXPECT_TRUE(GloballObj::isVisL);
    // The panel is shown by a move of 10000, and the second tap must bring back the exact starting
    // x, so repeated toggles do not drift.
    EXPECT_EQ(run.X("MAP1"), RunScreenScene::map1X + 10000.0f);
    EXPECT_FALSE(GloballObj::isVisR);
    EXPECT_EQ(run.X("reload"), RunScreenScene::reloadAt.x);

    // At x 959 the tap is the last whole pixel left of the midline at 960.
    run.platform.Click({959.0f, 10.0f});
    EXPECT_FALSE(GloballObj::isVisL);
    EXPECT_EQ(run.X("MAP1"), RunScreenScene::map1X);
}

TEST_F(CanvasClickTest, RightTapTogglesAllThreeRunButtons) {
    // The buttons are marked as shown first, so that this tap hides them and the next one brings
    // them back.
    GloballObj::isVisR = true;
    run.platform.Click({1500.0f, 200.0f});
    EXPECT_FALSE(GloballObj::isVisR);
    for (const char* name : {"reload", "pause", "menu"}) {
        // The three buttons share one x, so the reload button's position serves for all of them.
        EXPECT_EQ(run.X(name), RunScreenScene::reloadAt.x - 10000.0f) << name;
    }
    EXPECT_FALSE(GloballObj::isVisL);
    EXPECT_EQ(run.X("MAP1"), RunScreenScene::map1X);

    run.platform.Click({1500.0f, 200.0f});
    EXPECT_TRUE(GloballObj::isVisR);
    for (const char* name : {"reload", "pause", "menu"}) {
        EXPECT_EQ(run.X(name), RunScreenScene::reloadAt.x) << name;
    }
}

TEST_F(CanvasClickTest, ATapExactlyOnTheMidlineCountsAsTheRightHalf) {
    run.platform.Click({960.0f, 500.0f});
    EXPECT_TRUE(GloballObj::isVisR);
    EXPECT_FALSE(GloballObj::isVisL);
}

TEST_F(CanvasClickTest, EveryTapResetsTheDialogQuestion) {
    // One tap falls in each half, since both branches have to reset the key.
    for (const float x : {100.0f, 1500.0f}) {
        // A value other than 0 is stored first, so the 0 read below must have been written by the
        // tap.
        run.platform.Prefs().Set(keys::dialog, 1);
        run.platform.Click({x, 500.0f});
        EXPECT_EQ(run.platform.Prefs().Get(keys::dialog, -1), 0) << "tap at x " << x;
    }
}

TEST_F(CanvasClickTest, ShrinksWhilePressedAndActsOnRelease) {
    run.platform.PointerDown({100.0f, 500.0f});
    run.platform.RunFrame();
    EXPECT_EQ(run.Object("Canvas").GetTransform().LocalScale(), (base::Vector3{0.9f, 0.9f, 0.9f}));
    // The press changes the scale but toggles nothing; the panel waits for the release.
    EXPECT_FALSE(GloballObj::isVisL);
    run.platform.PointerUp({100.0f, 500.0f});
    run.platform.RunFrame();
    EXPECT_EQ(run.Object("Canvas").GetTransform().LocalScale(), (base::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(GloballObj::isVisL);
}

}  // namespace
}  // namespace kite::game
