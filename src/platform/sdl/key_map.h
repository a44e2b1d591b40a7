// Which desktop key or gamepad button does what (KeyHelp says the same in words). Keys are taken by their position
// (scancode), named here as on a US keyboard, so the tilt keys sit under the left hand on every layout.
#pragma once

#include <optional>

#include <SDL.h>

#include "engine/input/key.h"
#include "platform/sdl/desktop_action.h"

namespace kite::platform {

struct KeyBinding {
    // The game key it stands for, if any.
    std::optional<engine::Key> key;
    DesktopAction action = DesktopAction::None;
};

class KeyMap final {
public:
    static KeyBinding ForScancode(SDL_Scancode scancode);
    static std::optional<engine::Key> ForGamepadButton(SDL_GameControllerButton button);
};

}  // namespace kite::platform
