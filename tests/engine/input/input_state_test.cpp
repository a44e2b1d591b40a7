#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kite::engine {
namespace {

TEST(InputStateTest, KeyGoesDownOnlyInTheFrameAfterThePress) {
    InputState input;
    input.SetKey(Key::Z, true);
    EXPECT_FALSE(input.GetKeyDown(Key::Z));
    input.Latch(0.02f);
    EXPECT_TRUE(input.GetKey(Key::Z));
    EXPECT_TRUE(input.GetKeyDown(Key::Z));
    input.Latch(0.02f);
    EXPECT_TRUE(input.GetKey(Key::Z));
    EXPECT_FALSE(input.GetKeyDown(Key::Z));
    // A tap that went down and up between two frames still counts once.
    input.SetKey(Key::Escape, true);
    input.SetKey(Key::Escape, false);
    input.Latch(0.02f);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
    // Holding a key that is already held is no new press.
    input.SetKey(Key::Z, true);
    input.Latch(0.02f);
    EXPECT_FALSE(input.GetKeyDown(Key::Z));
}

TEST(InputStateTest, AxesRiseFallAndSnapLikeAKeyboardStick) {
    InputState input;
    struct Step {
        Key key;
        bool held;
        int frames;
        float horizontal;
    };
    // At 3 units a second and 0.02 s frames each frame moves 0.06.
    const Step steps[] = {
        {Key::RightArrow, true, 5, 0.3f},    // rising
        {Key::RightArrow, true, 20, 1.0f},   // capped at 1
        {Key::RightArrow, false, 10, 0.4f},  // falling back
        {Key::LeftArrow, true, 1, -0.06f},   // the opposite key snaps through zero
    };
    for (const Step& step : steps) {
        input.SetKey(step.key, step.held);
        for (int i = 0; i < step.frames; ++i) {
            input.Latch(0.02f);
        }
        EXPECT_NEAR(input.GetAxis("Horizontal"), step.horizontal, 1e-5f);
    }
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST(InputStateTest, AnalogueAxisAddsAndIsClampedAndSanitised) {
    InputState input;
    struct Case {
        float analog;
        float expected;
    };
    const Case cases[] = {{0.5f, 0.5f}, {-2.0f, -1.0f}, {3.0f, 1.0f}, {NAN, 0.0f}, {INFINITY, 0.0f}};
    for (const Case& c : cases) {
        input.SetAnalogAxis(Axis::Vertical, c.analog);
        EXPECT_EQ(input.GetAxis(Axis::Vertical), c.expected) << c.analog;
    }
}

TEST(InputStateTest, PointersAreLatchedPerFrameInOrder) {
    InputState input;
    input.QueuePointer({0, PointerPhase::Down, {1, 2}});
    input.QueuePointer({0, PointerPhase::Up, {3, 4}});
    EXPECT_TRUE(input.Pointers().empty());
    input.Latch(0.02f);
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.Pointers()[1].phase, PointerPhase::Up);
    input.Latch(0.02f);
    EXPECT_TRUE(input.Pointers().empty());
}

}  // namespace
}  // namespace kite::engine
