// JSON values as the commands' --json output writes them.
#pragma once

#include <string>
#include <string_view>

namespace kite::app {

// A JSON string: quotes, backslashes and control characters escaped, everything else as it is (UTF-8 passes).
std::string JsonQuoted(std::string_view text);
// JSON has no NaN or infinity: those are written as null.
std::string JsonNumber(double value);

}  // namespace kite::app
