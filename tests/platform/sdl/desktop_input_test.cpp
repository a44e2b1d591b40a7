/*
 * Feeds hand-made SDL events to DesktopInput and checks what the game would read from the engine's
 * InputState. HandleEvent records keys, pointers and stick positions; BeginFrame then moves the
 * simulated phone by one frame's worth of tilt and puts the accelerometer reading into the
 * InputState that the fixture shares with it. SteeringLaw turns that reading into throttle, turn
 * and waking, so the tilt tests judge the effect on the runner and not raw angles. Tilt is read
 * straight after BeginFrame, whereas the pointer and axis tests call input.Latch first. The last
 * test runs a whole headless engine, because an on-screen joystick needs a live scene.
 */
#include "platform/sdl/desktop_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_rect.h"
#include "platform/headless/headless_platform.h"

namespace kite::platform {
namespace {

using engine::Key;
using engine::PointerPhase;

// The game's tilt-steering law with the tuning sliders at their defaults: accelerometer y at and above which the
// runner runs at full speed, at and below which it stands; the turn rate per unit of sideways tilt; the waking
// tilt's threshold; the sideways dead zone.
struct SteeringLaw {
    // About -0.156. A phone lying flat reads y near 0, which is above this, so it gives full speed
    // with some angle to spare.
    float angleMax = 0.2f * -7.0f / 9.0f;
    // (0.2 * -15 + 90) / 90 is 87 / 90, so about -0.967. An upright phone reads -1, just below it,
    // and therefore stands still.
    float anglStop = -((1.0f - 0.8f) * -15.0f + 90.0f) / 90.0f;
    float turnRate = 300.0f * 0.5f;

    float Throttle(float y) const {
        // Clamping first keeps the result within 0 to 1 and makes both ends exact, which lets a
        // test compare a standing throttle with EXPECT_EQ.
        const float clamped = std::fmax(std::fmin(y, angleMax), anglStop);
        // For y = -0.5, a phone tilted 60 degrees forward, this is (-0.5 + 0.967) / (-0.156 +
        // 0.967), about 0.58.
        return (clamped - anglStop) / (angleMax - anglStop);
    }
    // Degrees per second, positive to the right.
    float Turn(float x) const { return (x > -0.005f && x < 0.005f) ? 0.0f : x * turnRate; }
    // Measured from the reading at the start, in either direction. From upright at -1, y has to
    // rise above -0.7, which takes a forward tilt of about 46 degrees. It uses none of the tuning
    // values, hence static.
    static bool Wakes(float yAtStart, float y) { return std::fabs(yAtStart - y) > 0.3f; }
};

// Only the scancode is filled in, not the key symbol, so these tests depend on the key's physical
// position and not on a keyboard layout. A set repeat marks the extra key-downs that come while a
// key stays held.
SDL_Event KeyEvent(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// Positions are window pixels with y counted downwards from the top. The device id tells a real
// mouse, 0 here, from the mouse events SDL makes out of touches, which carry SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Unlike the mouse, SDL gives a finger's position as fractions of the window from 0 to 1, y again
// downwards: 0.25 across a window 200 wide is x 50.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The value runs from -32768 to 32767, and for the vertical axis negative is up, so pushing the
// stick forward is a negative LEFTY. An event carries one axis only; a diagonal takes two events.
SDL_Event StickAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

class DesktopInputTest : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    // Window and game screen are both 200 x 100, so there are no bars and no scaling, and the
    // pointer tests can expect window positions with only y turned round.
    DesktopInputTest() { desktop.SetMapping(Letterbox({200, 100}, {200, 100}), {200, 100}, {200, 100}); }

    // Runs no frame after the release, so the phone is left as the last held frame had it. What
    // letting go does shows only in the frames run afterwards.
    void Hold(SDL_Scancode scancode, float seconds) {
        desktop.HandleEvent(KeyEvent(scancode, true));
        Frames(seconds);
        desktop.HandleEvent(KeyEvent(scancode, false));
    }
    void Frames(float seconds) {
        // Rounded, not cut off, because seconds / frame may come out a hair below a whole number:
        // 0.3 seconds must be 18 frames and not 17.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frame)); ++i) {
            // A null scene means there is no on-screen joystick to hold.
            desktop.BeginFrame(frame, nullptr);
        }
    }
    base::Vector3 Reading() const { return input.Accelerometer(); }

    base::Log log;
    engine::InputState input;
    // Declared after input and log because it is built from them: members are constructed in this
    // order and destroyed in reverse.
    DesktopInput desktop{input, log};
    SteeringLaw law;
};

TEST_F(DesktopInputTest, ThePhoneStartsUprightAndLevel) {
    desktop.BeginFrame(frame, nullptr);
    EXPECT_NEAR(Reading().x, 0.0f, 1e-6f);
    EXPECT_NEAR(Reading().y, -1.0f, 1e-6f);
    // Exact although y is only near -1: everything at or below the stopping angle clamps to the
    // same value. The sideways dead zone does the same for the turn.
    EXPECT_EQ(law.Throttle(Reading().y), 0.0f);
    EXPECT_EQ(law.Turn(Reading().x), 0.0f);
}

// What the steering law makes of the reading after keys are held, starting upright and level each time.
struct TiltCase {
    const char* name;
    // Held one after another, never together, with the seconds each one lasts.
    std::vector<std::pair<SDL_Scancode, float>> holds;
    // Negative means the throttle is not checked for this case.
    float throttle;
    // -1 left, 0 none, +1 right.
    int turn;
    // True if any frame on the way woke the runner, even when the phone ends up back where it
    // started.
    bool wakes;
};

// Tilt keys move the phone at about 60 degrees a second. W for 0.4 seconds gives 24 degrees and y
// near -0.91, a change of 0.09 that is under the 0.3 needed to wake; one second gives 60 degrees
// and y near -0.5, which wakes.
TEST_F(DesktopInputTest, TiltKeysGiveTheGameItsThrottleTurnsAndWakingTilt) {
    const std::vector<TiltCase> cases = {
        {"W to lying flat: full speed", {{SDL_SCANCODE_W, 2.0f}}, 1.0f, 0, true},
        {"W a little: not yet awake", {{SDL_SCANCODE_W, 0.4f}}, -1.0f, 0, false},
        {"W, then S back upright: standing", {{SDL_SCANCODE_W, 2.0f}, {SDL_SCANCODE_S, 2.0f}}, 0.0f, 0, true},
        // Like a real phone, an upright one tilted sideways reads a little less y: not checked here.
        {"D held: turning right", {{SDL_SCANCODE_D, 0.3f}}, -1.0f, 1, false},
        {"A held: turning left", {{SDL_SCANCODE_A, 0.3f}}, -1.0f, -1, false},
        {"W half way, then D: running slower and turning right",
         {{SDL_SCANCODE_W, 1.0f}, {SDL_SCANCODE_D, 0.3f}},
         -1.0f,
         1,
         true},
        {"W flat, then A: running and turning left", {{SDL_SCANCODE_W, 2.0f}, {SDL_SCANCODE_A, 0.2f}}, 1.0f, -1, true},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one phone, so R sets it upright again before each. The frame that
        // follows brings the reading up to date; without it yAtStart would still belong to the
        // previous case.
        desktop.HandleEvent(KeyEvent(SDL_SCANCODE_R, true));
        desktop.HandleEvent(KeyEvent(SDL_SCANCODE_R, false));
        desktop.BeginFrame(frame, nullptr);
        const float yAtStart = Reading().y;
        float lastX = 0.0f;
        float lastY = 0.0f;
        bool woke = false;
        for (const auto& [scancode, seconds] : c.holds) {
            desktop.HandleEvent(KeyEvent(scancode, true));
            for (int i = 0; i < static_cast<int>(std::lround(seconds / frame)); ++i) {
                desktop.BeginFrame(frame, nullptr);
                // Gathered on every frame, because W then S passes through the waking tilt and is
                // upright again by the time the last reading is taken.
                woke = woke || SteeringLaw::Wakes(yAtStart, Reading().y);
            }
            // Read while the last key is still held: the sideways tilt springs back once let go.
            lastX = Reading().x;
            lastY = Reading().y;
            desktop.HandleEvent(KeyEvent(scancode, false));
        }
        if (c.throttle >= 0.0f) {
            EXPECT_NEAR(law.Throttle(lastY), c.throttle, 1e-6f) << "y = " << lastY;
        }
        const float turn = law.Turn(lastX);
        // Only the direction is compared. Inside the dead zone Turn returns exactly 0, so the
        // middle case needs no tolerance.
        EXPECT_EQ(turn > 0.0f ? 1 : (turn < 0.0f ? -1 : 0), c.turn) << "x = " << lastX;
        EXPECT_EQ(woke, c.wakes) << "y = " << lastY;
    }
}

TEST_F(DesktopInputTest, SidewaysTiltLevelsAgainWhenLetGoButForwardTiltStays) {
    Hold(SDL_SCANCODE_W, 1.0f);
    Hold(SDL_SCANCODE_D, 0.3f);
    Frames(1.0f);
    EXPECT_EQ(law.Turn(Reading().x), 0.0f) << "x = " << Reading().x;
    // One second at a degree a frame. The tolerance of half a degree is less than one frame's
    // tilt, so a frame too many or too few would show.
    EXPECT_NEAR(desktop.Tilt().Pitch(), 60.0f, 0.5f);
}

// Shift is pressed first and never released, so it covers the whole hold of W. The same second
// that gives 60 degrees without it gives 15, a quarter of the speed.
TEST_F(DesktopInputTest, ShiftTiltsSlowlyForExactAngles) {
    desktop.HandleEvent(KeyEvent(SDL_SCANCODE_LSHIFT, true));
    Hold(SDL_SCANCODE_W, 1.0f);
    EXPECT_NEAR(desktop.Tilt().Pitch(), 15.0f, 0.5f);
}

// No key-up is sent for either key: the focus event alone has to release them. Half a second of W
// leaves the phone near 30 degrees, well short of flat, so a pitch that stays put afterwards means
// W was let go and not that the tilt reached its end.
TEST_F(DesktopInputTest, LosingFocusLetsGoOfHeldKeys) {
    desktop.HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
    desktop.HandleEvent(KeyEvent(SDL_SCANCODE_UP, true));
    Frames(0.5f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    desktop.HandleEvent(focus);
    const float pitch = desktop.Tilt().Pitch();
    Frames(0.5f);
    EXPECT_EQ(desktop.Tilt().Pitch(), pitch);
    EXPECT_FALSE(input.GetKey(Key::UpArrow));
}

TEST_F(DesktopInputTest, GameKeysReachTheEngineAndEscapeIsTheBackKey) {
    const std::vector<std::pair<SDL_Scancode, Key>> keys = {
        {SDL_SCANCODE_UP, Key::UpArrow},
        {SDL_SCANCODE_LEFT, Key::LeftArrow},
        {SDL_SCANCODE_RIGHT, Key::RightArrow},
        {SDL_SCANCODE_DOWN, Key::DownArrow},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_RETURN, Key::Return},
    };
    for (const auto& [scancode, key] : keys) {
        SCOPED_TRACE(SDL_GetScancodeName(scancode));
        desktop.HandleEvent(KeyEvent(scancode, true));
        // GetKeyDown reports a press for the frame it was latched in, so each step is latched
        // separately. The release also matters for the two keys that share Escape: without it the
        // second would bring no new press.
        input.Latch(frame);
        EXPECT_TRUE(input.GetKeyDown(key));
        EXPECT_TRUE(input.GetKey(key));
        desktop.HandleEvent(KeyEvent(scancode, false));
        input.Latch(frame);
        EXPECT_FALSE(input.GetKey(key));
    }
}

// Only the first key-down returns the action. If the repeats counted as well, holding F3 would
// flip the overlay back and forth. W returns None because it is a tilt key, not a toggle.
TEST_F(DesktopInputTest, TogglesComeBackOnceAPressAndNotOnRepeat) {
    EXPECT_EQ(desktop.HandleEvent(KeyEvent(SDL_SCANCODE_F3, true)), DesktopAction::ToggleOverlay);
    EXPECT_EQ(desktop.HandleEvent(KeyEvent(SDL_SCANCODE_F3, true, true)), DesktopAction::None);
    EXPECT_EQ(desktop.HandleEvent(KeyEvent(SDL_SCANCODE_F3, false)), DesktopAction::None);
    EXPECT_EQ(desktop.HandleEvent(KeyEvent(SDL_SCANCODE_F11, true)), DesktopAction::ToggleFullscreen);
    EXPECT_EQ(desktop.HandleEvent(KeyEvent(SDL_SCANCODE_T, true)), DesktopAction::ToggleAttitude);
    EXPECT_EQ(desktop.HandleEvent(KeyEvent(SDL_SCANCODE_W, true)), DesktopAction::None);
}

TEST_F(DesktopInputTest, TheMouseIsOneFingerWithYTurnedUp) {
    desktop.HandleEvent(MouseButton(true, 10, 0));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20;
    motion.motion.y = 99;
    desktop.HandleEvent(motion);
    desktop.HandleEvent(MouseButton(false, 20, 99));
    // SDL's mouse copy of a touch is left out: the finger itself arrives.
    desktop.HandleEvent(MouseButton(true, 5, 5, SDL_TOUCH_MOUSEID));
    // One latch takes in everything since the last, in order, so a press, a move and a release
    // within a single frame all reach the game. Four mouse events went in and three pointers come
    // out, the touch copy being dropped.
    input.Latch(frame);
    const std::vector<engine::PointerInput>& pointers = input.Pointers();
    ASSERT_EQ(pointers.size(), 3u);
    EXPECT_EQ(pointers[0].phase, PointerPhase::Down);
    // The mouse has id 0 to itself; fingers count from 1.
    EXPECT_EQ(pointers[0].pointerId, 0);
    // The centre of the top-left pixel row's tenth pixel: x 10.5, y one half below the top.
    EXPECT_EQ(pointers[0].position, (base::Vector2{10.5f, 99.5f}));
    EXPECT_EQ(pointers[1].phase, PointerPhase::Move);
    EXPECT_EQ(pointers[1].position, (base::Vector2{20.5f, 0.5f}));
    EXPECT_EQ(pointers[2].phase, PointerPhase::Up);
}

// SDL's finger ids can be any number, so they are mapped to small ones: 71 becomes 1, 72 becomes
// 2, lifting 71 frees 1, and 73 takes it over. Positions are fractions of 200 x 100 with y turned
// up, so a finger at the window's bottom edge lands at y 0.
TEST_F(DesktopInputTest, EveryFingerIsAPointerOfItsOwn) {
    desktop.HandleEvent(Finger(SDL_FINGERDOWN, 71, 0.25f, 0.5f));
    desktop.HandleEvent(Finger(SDL_FINGERDOWN, 72, 0.75f, 0.0f));
    desktop.HandleEvent(Finger(SDL_FINGERUP, 71, 0.25f, 0.5f));
    // A new finger takes the lowest id free again.
    desktop.HandleEvent(Finger(SDL_FINGERDOWN, 73, 0.5f, 1.0f));
    // A finger never seen going down is ignored.
    desktop.HandleEvent(Finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f));
    input.Latch(frame);
    const std::vector<engine::PointerInput>& pointers = input.Pointers();
    ASSERT_EQ(pointers.size(), 4u);
    EXPECT_EQ(pointers[0].pointerId, 1);
    EXPECT_EQ(pointers[0].position, (base::Vector2{50.0f, 50.0f}));
    EXPECT_EQ(pointers[1].pointerId, 2);
    EXPECT_EQ(pointers[1].position, (base::Vector2{150.0f, 100.0f}));
    EXPECT_EQ(pointers[2].pointerId, 1);
    EXPECT_EQ(pointers[2].phase, PointerPhase::Up);
    EXPECT_EQ(pointers[3].pointerId, 1);
    EXPECT_EQ(pointers[3].position, (base::Vector2{100.0f, 0.0f}));
}

// 1920 rows shown in 1000 make 1.92 game pixels to each shown pixel. The picture is about 563 wide
// with a bar of some 218 on either side, so the window's left edge lies near x -419. Positions in
// the bars are passed on outside the screen, not clamped to its edge. The tolerance of 2 covers
// rounding to whole pixels.
TEST_F(DesktopInputTest, PointersLandOnTheGamesScreenThroughTheBars) {
    // A 1080 x 1920 phone screen in a 1000 x 1000 window: shown 563 wide, centred.
    desktop.SetMapping(Letterbox({1080, 1920}, {1000, 1000}), {500, 500}, {1000, 1000});
    desktop.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    desktop.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.0f, 0.0f));
    input.Latch(frame);
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_NEAR(input.Pointers()[0].position.x, 540.0f, 2.0f);
    EXPECT_NEAR(input.Pointers()[0].position.y, 960.0f, 2.0f);
    // The window's corner lies in the bar, left of the game's screen.
    EXPECT_LT(input.Pointers()[1].position.x, 0.0f);
    EXPECT_NEAR(input.Pointers()[1].position.y, 1920.0f, 2.0f);
}

// The A button and the space bar both press Space, and the key stays down until the last of them
// lets go. Button B is another way to press Escape, the back key.
TEST_F(DesktopInputTest, GamepadButtonsAndKeysShareGameKeys) {
    desktop.HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    desktop.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    desktop.HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_A, false));
    input.Latch(frame);
    // The keyboard still holds it.
    EXPECT_TRUE(input.GetKey(Key::Space));
    desktop.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, false));
    desktop.HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_B, true));
    input.Latch(frame);
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
}

TEST_F(DesktopInputTest, TheLeftStickTiltsThePhoneAndMovesTheAxes) {
    desktop.HandleEvent(StickAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    desktop.HandleEvent(StickAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));
    Frames(2.0f);
    input.Latch(frame);
    // Both axes are at full deflection, which would be a vector of length 1.41. It is cut to
    // length 1, leaving 0.707 on each. Vertical is positive although LEFTY was negative, since the
    // game's axis points up.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.707f, 0.01f);
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.707f, 0.01f);
    EXPECT_GT(law.Turn(Reading().x), 0.0f);
    EXPECT_GT(law.Throttle(Reading().y), 0.0f);
    // Inside the dead zone the stick is centred: the phone levels again.
    desktop.HandleEvent(StickAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
    desktop.HandleEvent(StickAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    Frames(1.0f);
    input.Latch(frame);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(law.Turn(Reading().x), 0.0f);
}

// Nothing here comes through window coordinates, so no mapping is set. The stick has to reach the
// joystick as a pointer placed on its rectangle in the active scene.
TEST(DesktopInputJoystickTest, TheLeftStickHoldsTheOnScreenJoystickLikeAThumb) {
    HeadlessPlatform platform(HeadlessDef{0.02f, {800, 600}, false});
    // Stays null until the builder below has run, so it is not touched before Start has succeeded
    // and a frame has been run.
    engine::Joystick* joystick = nullptr;
    platform.GetEngine().Scenes().Register("run", [&](engine::Scene& scene) {
        engine::GameObject& object = scene.CreateObject("Joystick");
        engine::UiRectDef rect;
        rect.size = {200.0f, 200.0f};
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.offset = {150.0f, 150.0f};
        object.AddComponent<engine::UiRect>(rect);
        joystick = &object.AddComponent<engine::Joystick>();
    });
    ASSERT_TRUE(platform.Start("run"));
    base::Log log;
    DesktopInput desktop(platform.GetEngine().Input(), log);
    const auto frame = [&] {
        // BeginFrame has to come first: it supplies the input that RunFrame then consumes. The
        // other way round, the joystick would lag a frame behind the stick.
        desktop.BeginFrame(platform.FrameTime(), platform.GetEngine().Scenes().ActiveScene());
        platform.RunFrame();
    };

    desktop.HandleEvent(StickAxis(SDL_CONTROLLER_AXIS_LEFTX, -32767));
    frame();
    EXPECT_NEAR(joystick->Horizontal(), -1.0f, 0.01f);
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 0.01f);

    // The stick's last position on each axis is remembered between events, so the horizontal one
    // has to be centred explicitly before the vertical is tested alone.
    desktop.HandleEvent(StickAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    desktop.HandleEvent(StickAxis(SDL_CONTROLLER_AXIS_LEFTY, -16384));
    frame();
    EXPECT_NEAR(joystick->Horizontal(), 0.0f, 0.01f);
    // Half deflection, checked loosely because the dead zone may take its share of the value.
    EXPECT_GT(joystick->Vertical(), 0.3f);

    // Let go: the joystick is released.
    desktop.HandleEvent(StickAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    frame();
    EXPECT_EQ(joystick->Vertical(), 0.0f);

    // A hidden joystick is not held.
    joystick->GetGameObject().SetActive(false);
    desktop.HandleEvent(StickAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    frame();
    // Shown again only after the frame has run, so the reading tells whether the stick took hold
    // while the joystick was hidden.
    joystick->GetGameObject().SetActive(true);
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
}

}  // namespace
}  // namespace kite::platform
