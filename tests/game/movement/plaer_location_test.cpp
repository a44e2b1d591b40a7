/*
 * Runs a PlaerLocation component in a small headless scene and checks when it shows the map marker
 * and where it puts it. Start stores the "PotitionInd" option, builds the map, marker and runner,
 * and runs one frame, so each test begins with the component already stepped once. From there the
 * tests move the runner or set flags in GloballObj and step more frames. Those flags are static
 * and outlive a test, hence the reset on both sides of each one.
 */
#include "game/movement/plaer_location.h"

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "engine/scene/scene.h"
#include "game/state/globall_obj.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

constexpr base::Vector3 origin{-40.0f, 25.0f, 0.0f};

class PlaerLocationTest : public ::testing::Test {
protected:
    void SetUp() override { GloballObj::ResetForTests(); }
    void TearDown() override { GloballObj::ResetForTests(); }

    void Start(int32_t option) {
        // The option is stored before the scene is built, so the component finds it however early
        // it reads it.
        platform.Prefs().SetInt("PotitionInd", option);
        platform.GetEngine().Scenes().Register("Study map", [this](engine::Scene& scene) {
            engine::GameObject& map = scene.CreateObject("MAP");
            marker = &scene.CreateObject("PlaerPosition", &map);
            marker->GetTransform().SetLocalPosition(origin);
            runner = &scene.CreateObject("Runner");
            runner->GetTransform().SetPosition({10.0f, 2.0f, 20.0f});
            runner->AddComponent<PlaerLocation>(PlaerLocationDef{marker});
        });
        platform.Start("Study map");
        platform.RunFrame();
    }

    platform::HeadlessPlatform platform;
    engine::GameObject* marker = nullptr;
    engine::GameObject* runner = nullptr;
};

TEST_F(PlaerLocationTest, AlwaysPlacesAndBlinksTheMarker) {
    Start(0);
    EXPECT_TRUE(marker->ActiveSelf());
    // The runner's x and z are added to the marker's x and y: -40 + 10 = -30 and 25 + 20 = 45. The
    // runner's height of 2 plays no part.
    EXPECT_EQ(marker->GetTransform().LocalPosition(), (base::Vector3{-30.0f, 45.0f, 0.0f}));
    platform.RunFrames(45);
    EXPECT_TRUE(marker->ActiveSelf());
    platform.RunFrames(10);
    EXPECT_FALSE(marker->ActiveSelf());
    // Blinked off, it still follows.
    runner->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    platform.RunFrame();
    EXPECT_EQ(marker->GetTransform().LocalPosition(), origin);
    platform.RunFrames(55);
    EXPECT_TRUE(marker->ActiveSelf());
}

TEST_F(PlaerLocationTest, NeverHidesTheMarkerInEveryFrame) {
    Start(1);
    for (int i = 0; i < 5; ++i) {
        // Showing the marker by hand first means that a hidden marker was hidden in this very
        // frame, not left so by an earlier one.
        marker->SetActive(true);
        platform.RunFrame();
        EXPECT_FALSE(marker->ActiveSelf());
    }
    GloballObj::isVisL = true;
    GloballObj::isDown = true;
    platform.RunFrame();
    EXPECT_FALSE(marker->ActiveSelf());
    // With this option the marker is not moved either, although the runner stands at x 10, z 20.
    EXPECT_EQ(marker->GetTransform().LocalPosition(), origin);
}

TEST_F(PlaerLocationTest, WithTheBigMapShowsTheMarkerOnlyWhileTheMapIsOpen) {
    Start(2);
    platform.RunFrames(3);
    EXPECT_FALSE(marker->ActiveSelf());
    GloballObj::isVisL = true;
    platform.RunFrame();
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(marker->GetTransform().LocalPosition(), (base::Vector3{-30.0f, 45.0f, 0.0f}));
    platform.RunFrames(60);
    EXPECT_FALSE(marker->ActiveSelf()) << "it blinks while the map is open";
    GloballObj::isVisL = false;
    platform.RunFrame();
    EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(PlaerLocationTest, AnUnknownOptionBehavesLikeTheBigMapOne) {
    Start(7);
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_TRUE(platform.LogLines().Contains("PotitionInd 7 is not 0, 1 or 2"));
    GloballObj::isDown = true;
    platform.RunFrame();
    EXPECT_TRUE(marker->ActiveSelf());
}

}  // namespace
}  // namespace kite::game
