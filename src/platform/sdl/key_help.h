// Every desktop key and gamepad button with what it does, for the command's help and the README.
#pragma once

#include <span>
#include <string_view>

namespace kite::platform {

struct KeyHelpLine {
    std::string_view keys;
    std::string_view what;
};

class KeyHelp final {
public:
    static std::span<const KeyHelpLine> Lines();
};

}  // namespace kite::platform
