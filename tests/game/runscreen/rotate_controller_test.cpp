/*
 * Drags a map with a simulated finger and checks that it moves by the finger's travel instead of
 * jumping to the finger. The fixture builds a scene holding one map whose controller moves that
 * same object. Each test queues pointer events, then runs a frame before it reads the position,
 * since the frame is what applies them.
 */
#include "game/runscreen/rotate_controller.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

class RotateControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.GetEngine().Scenes().Register("Study map", [](engine::Scene& scene) {
            engine::GameObject& map = scene.CreateObject("MAP");
            engine::UiRectDef rect;
            rect.size = {600.0f, 600.0f};
            // With both anchors at the zero corner, the offset is the map's position in screen
            // pixels, which gives the 500, 500 that the tests start from.
            rect.anchorMin = {0.0f, 0.0f};
            rect.anchorMax = {0.0f, 0.0f};
            rect.offset = {500.0f, 500.0f};
            map.AddComponent<engine::UiRect>(rect);
            map.AddComponent<RotateController>(RotateControllerDef{&map});
        });
        platform.Start("Study map");
        platform.RunFrame();
    }

    base::Vector3 MapPosition() {
        return platform.GetEngine().Scenes().ActiveScene()->Find("MAP")->GetTransform().Position();
    }

    platform::HeadlessPlatform platform;
};

TEST_F(RotateControllerTest, TheMapFollowsTheFingerByTheDragDistance) {
    // Grabbed off its pivot, the map must not jump: it moves as far as the finger does.
    platform.PointerDown({650.0f, 400.0f});
    platform.RunFrame();
    EXPECT_EQ(MapPosition(), (base::Vector3{500.0f, 500.0f, 0.0f}));
    // The finger goes 50 right and 20 down in value, so the map goes from 500, 500 to 550, 480.
    platform.PointerMove({700.0f, 380.0f});
    platform.RunFrame();
    EXPECT_EQ(MapPosition(), (base::Vector3{550.0f, 480.0f, 0.0f}));
    // Measured from the press at 650, 400 the finger is now at -250, +200, which puts the map at
    // 250, 700.
    platform.PointerMove({400.0f, 600.0f});
    platform.RunFrame();
    EXPECT_EQ(MapPosition(), (base::Vector3{250.0f, 700.0f, 0.0f}));
    platform.PointerUp({400.0f, 600.0f});
    platform.RunFrame();
    EXPECT_EQ(MapPosition(), (base::Vector3{250.0f, 700.0f, 0.0f}));
}

TEST_F(RotateControllerTest, ASecondDragStartsFromWhereTheFirstLeftTheMap) {
    // Press, move and release all fall before one frame, so a drag this quick must still move the
    // map, here by 100 to 600, 500.
    platform.PointerDown({500.0f, 500.0f});
    platform.PointerMove({600.0f, 500.0f});
    platform.PointerUp({600.0f, 500.0f});
    platform.RunFrame();
    // The new grab is 10, 20 off the map's position. Only the travel of -100 in y may count,
    // giving 600, 400; an offset kept from the first drag would show here.
    platform.PointerDown({610.0f, 520.0f});
    platform.PointerMove({610.0f, 420.0f});
    platform.RunFrame();
    EXPECT_EQ(MapPosition(), (base::Vector3{600.0f, 400.0f, 0.0f}));
}

}  // namespace
}  // namespace kite::game
