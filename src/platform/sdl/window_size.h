// Window sizes from the command line: "WxH" or a named phone, and fitting a size onto the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/screen.h"

namespace kite::platform {

class WindowSize final {
public:
    // The largest side a screen may have: a picture of 8192 x 8192 already takes 256 MiB, several times over.
    static constexpr int maxSide = 8192;

    // "1280x720" (or with "X" or "*"), or a preset's name; nothing, with the reason in error, for anything else.
    static std::optional<engine::Screen> Parse(std::string_view text, std::string& error);
    // The size scaled down, aspect kept, until it fits nine tenths of the usable desktop; never scaled up.
    static engine::Screen FitInside(engine::Screen wanted, engine::Screen desktop);
};

}  // namespace kite::platform
