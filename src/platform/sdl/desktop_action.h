// What the desktop platform does itself with a key, besides any game key the key stands for.
#pragma once

namespace kite::platform {

enum class DesktopAction {
    None,
    TiltForward,
    TiltBack,
    TiltLeft,
    TiltRight,
    TiltFine,
    TiltLevel,
    ToggleAttitude,
    ToggleOverlay,
    ToggleFullscreen,
};

}  // namespace kite::platform
