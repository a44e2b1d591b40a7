/*
 * Translates SDL key positions and gamepad buttons into the game's own keys and the desktop's
 * actions through two stateless switches. A keyboard key can yield a game key, a desktop action,
 * both or neither; a gamepad button yields a game key or nothing. Several inputs may share one
 * result, so the mapping cannot be run backwards to find the one key that was pressed.
 */
#include "platform/sdl/key_map.h"

namespace kite::platform {

using engine::Key;

// Pure lookup: it knows nothing of whether the key went down or up, or of other keys held, so the
// caller has to keep that state.
KeyBinding KeyMap::ForScancode(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LEFT:
            return {Key::LeftArrow, DesktopAction::None};
        case SDL_SCANCODE_RIGHT:
            return {Key::RightArrow, DesktopAction::None};
        case SDL_SCANCODE_UP:
            return {Key::UpArrow, DesktopAction::None};
        case SDL_SCANCODE_DOWN:
            return {Key::DownArrow, DesktopAction::None};
        case SDL_SCANCODE_Z:
            return {Key::Z, DesktopAction::None};
        case SDL_SCANCODE_SPACE:
            return {Key::Space, DesktopAction::None};
        // The phone's back button: Escape on a keyboard, AC Back where the system sends one (Android).
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return {Key::Escape, DesktopAction::None};
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return {Key::Return, DesktopAction::None};
        // "+" shares its key with "=" on most keyboards.
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS:
            return {Key::Plus, DesktopAction::None};
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS:
            return {Key::Minus, DesktopAction::None};
        // The one key here that carries both halves, so a caller must look at the action even when
        // a game key is present.
        case SDL_SCANCODE_F3:
            return {Key::F3, DesktopAction::ToggleOverlay};
        // The tilt keys give no game key, so the game never sees W, S, A or D as keys through this
        // binding.
        case SDL_SCANCODE_W:
            return {std::nullopt, DesktopAction::TiltForward};
        case SDL_SCANCODE_S:
            return {std::nullopt, DesktopAction::TiltBack};
        case SDL_SCANCODE_A:
            return {std::nullopt, DesktopAction::TiltLeft};
        case SDL_SCANCODE_D:
            return {std::nullopt, DesktopAction::TiltRight};
        // Either Shift gives the same action, and the result does not tell which of the two it
        // was.
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return {std::nullopt, DesktopAction::TiltFine};
        case SDL_SCANCODE_R:
            return {std::nullopt, DesktopAction::TiltLevel};
        case SDL_SCANCODE_T:
            return {std::nullopt, DesktopAction::ToggleAttitude};
        case SDL_SCANCODE_F11:
            return {std::nullopt, DesktopAction::ToggleFullscreen};
        // An unbound key gives an empty key and DesktopAction::None, so callers need no separate
        // check for unknown keys.
        default:
            return {};
    }
}

// Buttons reuse the keys the keyboard gives, so D-pad left and the left arrow both arrive as
// LeftArrow. The return type has no room for an action, so no button can reach tilt or full screen
// this way.
std::optional<Key> KeyMap::ForGamepadButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::DownArrow;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::Z;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Return;
        // Shoulder buttons, stick clicks and the rest have no key.
        default:
            return std::nullopt;
    }
}

}  // namespace kite::platform
