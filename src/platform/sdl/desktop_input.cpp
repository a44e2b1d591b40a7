/*
 * Gathers SDL's events into keys, pointers, axes and scrolling on the engine's InputState, and
 * hands back only the toggles the caller must carry out. HandleEvent passes each event to helpers
 * that remember what is held, so losing the focus or a pad can undo what was pressed. BeginFrame
 * publishes the accelerometer reading, from the sensor or the virtual tilt, and then lets the
 * stick act as a finger on the scene's joystick. Mouse and finger points go through the mapping
 * last given to SetMapping.
 */
#include "platform/sdl/desktop_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_rect.h"

namespace kite::platform {

using engine::PointerInput;
using engine::PointerPhase;

namespace {

size_t Index(engine::Key key) {
    return static_cast<size_t>(key);
}

// SDL's axis runs from -32768 to 32767, so the lowest value divides to slightly less than -1 and
// needs the clamp.
float StickValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// Publishes the level or starting reading of the tilt at once, so the accelerometer has a value
// before the first BeginFrame.
DesktopInput::DesktopInput(engine::InputState& input, base::Log& log, const DesktopInputDef& def)
    : input_(&input), log_(&log), def_(def), tilt_(def.tilt) {
    input_->SetAccelerometer(tilt_.Accelerometer());
}

// The pads and the sensor opened by this object are closed here, so it must go before SDL shuts
// down.
DesktopInput::~DesktopInput() {
    for (const auto& [instance, controller] : gamepads_) {
        SDL_GameControllerClose(controller);
    }
    if (sensor_ != nullptr) {
        SDL_SensorClose(sensor_);
    }
}

// Takes the first accelerometer that opens, passing over one that fails. A sensor_ left null is
// what makes BeginFrame use the virtual tilt.
void DesktopInput::OpenSensor() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(i);
            if (sensor_ != nullptr) {
                const char* name = SDL_SensorGetName(sensor_);
                log_->Write(std::string("Accelerometer: ") + (name != nullptr ? name : "unnamed"));
                return;
            }
        }
    }
    log_->Write("No accelerometer; W, S, A and D tilt a virtual phone");
    input_->SetTiltHint("W tilts the phone; it stays as you leave it");
}

// The sizes are raised to at least 1 because MousePoint divides by the window's.
void DesktopInput::SetMapping(const Letterbox& letterbox, engine::Screen windowSize, engine::Screen drawableSize) {
    letterbox_ = letterbox;
    windowSize_ = {std::max(windowSize.width, 1), std::max(windowSize.height, 1)};
    drawableSize_ = {std::max(drawableSize.width, 1), std::max(drawableSize.height, 1)};
}

base::Vector2 DesktopInput::MousePoint(int x, int y) const {
    // The centre of the pixel under the pointer, in drawable pixels (a scaled desktop has more than one a point).
    const float scaleX = static_cast<float>(drawableSize_.width) / static_cast<float>(windowSize_.width);
    const float scaleY = static_cast<float>(drawableSize_.height) / static_cast<float>(windowSize_.height);
    // In a window 1000 points wide with 2000 pixels to draw in, x = 10 becomes (10 + 0.5) * 2 =
    // 21.
    return {(static_cast<float>(x) + 0.5f) * scaleX, (static_cast<float>(y) + 0.5f) * scaleY};
}

// SDL gives a finger's place as a share of the window, 0 to 1, so the window's size in points
// plays no part.
base::Vector2 DesktopInput::FingerPoint(float x, float y) const {
    return {x * static_cast<float>(drawableSize_.width), y * static_cast<float>(drawableSize_.height)};
}

// For points in drawable pixels only. HoldJoystick and ReleaseAll queue theirs directly, since
// those are already in the game's screen coordinates.
void DesktopInput::Pointer(int pointerId, PointerPhase phase, base::Vector2 drawablePoint) {
    input_->QueuePointer(PointerInput{pointerId, phase, letterbox_.ToScreen(drawablePoint)});
}

// Finds the pointer id of a finger, giving out a new one only when create is set. A finger that is
// unknown otherwise, such as one ReleaseAll has let go, yields nothing and its event is dropped.
std::optional<int> DesktopInput::FingerPointer(SDL_FingerID finger, bool create) {
    const auto found = fingers_.find(finger);
    if (found != fingers_.end()) {
        return found->second;
    }
    if (!create) {
        return std::nullopt;
    }
    // The lowest id no other finger holds, from 1: the mouse is 0.
    int id = 1;
    // With ids 1 and 3 taken, the next finger gets 2.
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers_.emplace(finger, id);
    return id;
}

// The two devices are remembered apart and joined here: releasing a pad's button leaves the key
// down while the keyboard still holds it.
void DesktopInput::SetGameKey(engine::Key key, bool fromGamepad, bool held) {
    (fromGamepad ? gamepadKeys_ : keyboardKeys_)[Index(key)] = held;
    input_->SetKey(key, keyboardKeys_[Index(key)] || gamepadKeys_[Index(key)]);
}

void DesktopInput::SetTiltControl(DesktopAction action, bool held) {
    switch (action) {
        case DesktopAction::TiltForward:
            tiltControls_.forward = held;
            break;
        case DesktopAction::TiltBack:
            tiltControls_.back = held;
            break;
        case DesktopAction::TiltLeft:
            tiltControls_.left = held;
            break;
        case DesktopAction::TiltRight:
            tiltControls_.right = held;
            break;
        case DesktopAction::TiltFine:
            tiltControls_.fine = held;
            break;
        // Levelling happens on the press, and again on each key repeat; the release does nothing.
        // The other tilt controls are states that last until let go.
        case DesktopAction::TiltLevel:
            if (held) {
                tilt_.Level();
            }
            break;
        default:
            break;
    }
}

// Works out stick_ from the raw values and passes it to the steering axes and the tilt controls,
// so all three agree. The dead zone is tested on the length, not on each axis, which makes it
// round.
void DesktopInput::StickChanged() {
    const base::Vector2 raw{stickX_, -stickY_};
    const float length = raw.Magnitude();
    if (length <= def_.stickDeadZone) {
        stick_ = {};
    } else {
        // Rescaled so the stick's reading starts from 0 at the dead zone's edge and reaches 1 at the rim.
        const float scaled = std::min((length - def_.stickDeadZone) / (1.0f - def_.stickDeadZone), 1.0f);
        // With a dead zone of 0.15, a push of 0.575 gives 0.425 / 0.85 = 0.5. Dividing by the
        // length keeps the direction, and the cap at 1 holds back corners, where the raw length
        // can reach about 1.41.
        stick_ = raw * (scaled / length);
    }
    input_->SetAnalogAxis(engine::Axis::Horizontal, stick_.x);
    input_->SetAnalogAxis(engine::Axis::Vertical, stick_.y);
    tiltControls_.stickSideways = stick_.x;
    tiltControls_.stickForward = stick_.y;
}

// The device index serves only to open the pad. Pads are kept by instance id, because that is what
// SDL's removal event carries.
void DesktopInput::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        log_->Write(std::string("Cannot open a gamepad: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A pad can be announced when it is already open. SDL counts the opens of a controller, so
    // this close balances the one above and leaves the stored handle working.
    if (gamepads_.count(instance) != 0) {
        SDL_GameControllerClose(controller);
        return;
    }
    gamepads_.emplace(instance, controller);
    const char* name = SDL_GameControllerName(controller);
    log_->Write(std::string("Gamepad: ") + (name != nullptr ? name : "unnamed"));
}

void DesktopInput::CloseGamepad(SDL_JoystickID instance) {
    const auto found = gamepads_.find(instance);
    if (found == gamepads_.end()) {
        return;
    }
    SDL_GameControllerClose(found->second);
    gamepads_.erase(found);
    // A pad pulled out mid-press must not leave keys held or the stick pushed.
    gamepadKeys_ = {};
    // With the pads' keys cleared, each key falls back to what the keyboard holds.
    for (size_t i = 0; i < engine::keyCount; ++i) {
        input_->SetKey(static_cast<engine::Key>(i), keyboardKeys_[i]);
    }
    stickX_ = 0.0f;
    stickY_ = 0.0f;
    // Going through StickChanged centres the axes and the tilt controls too, and the next
    // BeginFrame then lifts the finger from the on-screen joystick.
    StickChanged();
}

// One key may stand for a game key and a desktop action at once, so both are applied. The result
// is None except for a fresh press of a toggle.
DesktopAction DesktopInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool held = event.type == SDL_KEYDOWN;
            const KeyBinding binding = KeyMap::ForScancode(event.key.keysym.scancode);
            if (binding.key.has_value()) {
                SetGameKey(*binding.key, false, held);
            }
            SetTiltControl(binding.action, held);
            const bool toggle = binding.action == DesktopAction::ToggleAttitude ||
                                binding.action == DesktopAction::ToggleOverlay ||
                                binding.action == DesktopAction::ToggleFullscreen;
            // A key kept down sends further KEYDOWN events; without the repeat test a toggle would
            // flip back and forth.
            if (toggle && held && event.key.repeat == 0) {
                return binding.action;
            }
            return DesktopAction::None;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers; SDL's mouse copies of them would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return DesktopAction::None;
            }
            // mouseDown_ pairs each Down with a single Up: a release is dropped when its press was
            // not passed on or ReleaseAll has already ended it.
            if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
                mouseDown_ = true;
                Pointer(0, PointerPhase::Down, MousePoint(event.button.x, event.button.y));
            } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
                mouseDown_ = false;
                Pointer(0, PointerPhase::Up, MousePoint(event.button.x, event.button.y));
            }
            return DesktopAction::None;
        case SDL_MOUSEMOTION:
            // The mouse plays a finger, and a finger has no position while it is lifted, so plain
            // hovering is not passed on.
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                Pointer(0, PointerPhase::Move, MousePoint(event.motion.x, event.motion.y));
            }
            return DesktopAction::None;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                const float steps =
                    event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
                // A flipped wheel reports its steps with the opposite sign, so they are turned
                // back here.
                input_->AddScroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
            }
            return DesktopAction::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            // Only a touch going down may claim an id; a motion or lift must belong to a finger
            // already known.
            const std::optional<int> id = FingerPointer(event.tfinger.fingerId, down);
            if (!id.has_value()) {
                return DesktopAction::None;
            }
            const PointerPhase phase =
                down ? PointerPhase::Down : (event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move);
            Pointer(*id, phase, FingerPoint(event.tfinger.x, event.tfinger.y));
            // The id is freed after the Up is queued, and the next finger down may take it again.
            if (phase == PointerPhase::Up) {
                fingers_.erase(event.tfinger.fingerId);
            }
            return DesktopAction::None;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenGamepad(event.cdevice.which);
            return DesktopAction::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(event.cdevice.which);
            return DesktopAction::None;
        case SDL_CONTROLLERAXISMOTION:
            // SDL reports one axis at a time. The other keeps its last value, and StickChanged
            // combines the two anew.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stickX_ = StickValue(event.caxis.value);
                StickChanged();
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stickY_ = StickValue(event.caxis.value);
                StickChanged();
            }
            return DesktopAction::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::optional<engine::Key> key =
                KeyMap::ForGamepadButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (key.has_value()) {
                SetGameKey(*key, true, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return DesktopAction::None;
        }
        case SDL_WINDOWEVENT:
            // Key and button releases that happen while another window has the focus may not
            // arrive here, which would leave them held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseAll();
            }
            return DesktopAction::None;
        default:
            return DesktopAction::None;
    }
}

// Ends keys, tilt keys, mouse and fingers, and forgets them, so that their late releases find
// nothing to end. The hold on the on-screen joystick is left alone, since it follows the stick.
void DesktopInput::ReleaseAll() {
    for (size_t i = 0; i < engine::keyCount; ++i) {
        if (keyboardKeys_[i] || gamepadKeys_[i]) {
            input_->SetKey(static_cast<engine::Key>(i), false);
        }
    }
    keyboardKeys_ = {};
    gamepadKeys_ = {};
    const float stickSideways = tiltControls_.stickSideways;
    const float stickForward = tiltControls_.stickForward;
    tiltControls_ = {};
    // The stick is a physical position, not something held: it stays as the pad reports it.
    tiltControls_.stickSideways = stickSideways;
    tiltControls_.stickForward = stickForward;
    if (mouseDown_) {
        mouseDown_ = false;
        // The point lies off the screen, so the finger is lifted away from any control instead of
        // on top of one.
        input_->QueuePointer(PointerInput{0, PointerPhase::Up, {-1.0f, -1.0f}});
    }
    for (const auto& [finger, id] : fingers_) {
        input_->QueuePointer(PointerInput{id, PointerPhase::Up, {-1.0f, -1.0f}});
    }
    fingers_.clear();
}

// Works in three steps: end a hold that no longer stands, start one if the stick is pushed, then
// move it. In this order a hold whose joystick has gone can pass to another joystick within the
// same frame.
void DesktopInput::HoldJoystick(engine::Scene* scene) {
    const bool pushed = stick_ != base::Vector2{};
    if (hold_.down) {
        // The joystick is looked up by id each frame because its object may have been destroyed
        // since. The stored scene pointer is only compared, never followed, as that scene may be
        // gone too.
        const engine::GameObject* object = scene != nullptr ? scene->FindById(hold_.joystick) : nullptr;
        const engine::Joystick* joystick = object != nullptr ? object->GetComponent<engine::Joystick>() : nullptr;
        const bool gone = scene != hold_.scene || object == nullptr || !object->ActiveInHierarchy() ||
                          joystick == nullptr || !joystick->IsEnabled();
        if (!pushed || gone) {
            // Lifted where the finger last was, so the release brings no jump.
            input_->QueuePointer(PointerInput{gamepadPointerId, PointerPhase::Up, hold_.last});
            hold_ = {};
        }
    }
    if (pushed && !hold_.down && scene != nullptr) {
        // Only while the stick is pushed and no joystick is held: a short walk over the scene's objects.
        for (const auto& object : scene->Objects()) {
            if (object->IsDestroyed() || !object->ActiveInHierarchy()) {
                continue;
            }
            const auto* joystick = object->GetComponent<engine::Joystick>();
            const auto* rect = object->GetComponent<engine::UiRect>();
            if (joystick == nullptr || rect == nullptr || !joystick->IsEnabled()) {
                continue;
            }
            const engine::Rect screen = rect->ScreenRect();
            hold_.down = true;
            hold_.scene = scene;
            hold_.joystick = object->Id();
            hold_.centre = {screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
            // Half the shorter side, so a full push stays inside the rectangle in every direction.
            hold_.radius = std::min(screen.width, screen.height) * 0.5f;
            hold_.last = hold_.centre;
            input_->QueuePointer(PointerInput{gamepadPointerId, PointerPhase::Down, hold_.centre});
            break;
        }
    }
    if (hold_.down) {
        const base::Vector2 position = hold_.centre + stick_ * hold_.radius;
        // From a centre of (200, 200) and a radius of 100, a stick at (0.5, 0) puts the finger at
        // (250, 200). A new hold gets its Down at the centre and this Move in the same frame; a
        // still stick queues nothing.
        if (position != hold_.last) {
            hold_.last = position;
            input_->QueuePointer(PointerInput{gamepadPointerId, PointerPhase::Move, position});
        }
    }
}

// Expects the frame's events to have been handled, since it works from the tilt controls and the
// stick they left behind.
void DesktopInput::BeginFrame(float deltaTime, engine::Scene* scene) {
    if (sensor_ != nullptr) {
        float values[3] = {0.0f, 0.0f, 0.0f};
        // When a read fails, the last accelerometer value stays in place instead of dropping to
        // zero.
        if (SDL_SensorGetData(sensor_, values, 3) == 0) {
            // SDL reports m/s² as the sensor measures them, +g upward at rest; the game reads gravity's pull in
            // units of g, -1 along y for an upright phone.
            input_->SetAccelerometer({-values[0] / SDL_STANDARD_GRAVITY, -values[1] / SDL_STANDARD_GRAVITY,
                                      -values[2] / SDL_STANDARD_GRAVITY});
        }
    } else {
        tilt_.Advance(tiltControls_, deltaTime);
        input_->SetAccelerometer(tilt_.Accelerometer());
    }
    HoldJoystick(scene);
}

}  // namespace kite::platform
