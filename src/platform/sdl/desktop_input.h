// Turns SDL's input events into the engine's input: keys, the mouse as one finger, every finger of a touch
// screen, gamepads, and the accelerometer (the device's sensor where it has one, the virtual tilt otherwise).
//
// A gamepad's left stick drives three things at once: the steering axes "Horizontal" and "Vertical", the
// virtual tilt, and the scene's on-screen joystick, which it holds like a finger (pressed at the joystick's
// centre and moved as far toward the rim as the stick is pushed), so the joystick works exactly as it does
// under a thumb.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <SDL.h>

#include "base/log.h"
#include "base/vector2.h"
#include "base/vector3.h"
#include "engine/core/screen.h"
#include "engine/input/input_state.h"
#include "engine/scene/game_object.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/virtual_tilt.h"

namespace kite::engine {
class Scene;
}

namespace kite::platform {

struct DesktopInputDef {
    VirtualTiltDef tilt;
    // A stick nearer its centre than this share of its travel reads as centred.
    float stickDeadZone = 0.15f;
};

class DesktopInput final {
public:
    // The pointer id of the gamepad's hold on the on-screen joystick; the mouse is 0, fingers 1 and up.
    static constexpr int gamepadPointerId = 1000;

    DesktopInput(engine::InputState& input, base::Log& log, const DesktopInputDef& def = {});
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Opens the device's accelerometer if it has one (needs SDL's sensor subsystem); without one the virtual
    // tilt stands in.
    void OpenSensor();
    // How window positions map onto the game's screen.
    void SetMapping(const Letterbox& letterbox, engine::Screen windowSize, engine::Screen drawableSize);

    // Feeds one event; returns what the desktop platform should do itself (toggles), or None.
    DesktopAction HandleEvent(const SDL_Event& event);
    // Lets go of every key, finger and stick, as when the window loses focus.
    void ReleaseAll();
    // Start of a frame, before the engine's: moves the virtual tilt, reads the accelerometer and holds the
    // scene's on-screen joystick from the gamepad.
    void BeginFrame(float deltaTime, engine::Scene* scene);

    bool UsesVirtualTilt() const { return sensor_ == nullptr; }
    const VirtualTilt& Tilt() const { return tilt_; }

private:
    struct JoystickHold {
        bool down = false;
        const engine::Scene* scene = nullptr;
        engine::ObjectId joystick = 0;
        base::Vector2 centre;
        float radius = 0.0f;
        base::Vector2 last;
    };

    void SetGameKey(engine::Key key, bool fromGamepad, bool held);
    void SetTiltControl(DesktopAction action, bool held);
    void Pointer(int pointerId, engine::PointerPhase phase, base::Vector2 drawablePoint);
    base::Vector2 MousePoint(int x, int y) const;
    base::Vector2 FingerPoint(float x, float y) const;
    std::optional<int> FingerPointer(SDL_FingerID finger, bool create);
    void StickChanged();
    void HoldJoystick(engine::Scene* scene);
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(SDL_JoystickID instance);

    engine::InputState* input_ = nullptr;
    base::Log* log_ = nullptr;
    DesktopInputDef def_;
    VirtualTilt tilt_;
    TiltControls tiltControls_;
    Letterbox letterbox_;
    engine::Screen windowSize_{1, 1};
    engine::Screen drawableSize_{1, 1};
    std::array<bool, engine::keyCount> keyboardKeys_{};
    std::array<bool, engine::keyCount> gamepadKeys_{};
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> gamepads_;
    // Raw stick values, -1..1 with y down as SDL reports it.
    float stickX_ = 0.0f;
    float stickY_ = 0.0f;
    // After the dead zone, with y up.
    base::Vector2 stick_;
    JoystickHold hold_;
    SDL_Sensor* sensor_ = nullptr;
};

}  // namespace kite::platform
