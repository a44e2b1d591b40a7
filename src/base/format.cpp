#include "base/format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kite::base {

std::string FormatNumber(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0 ? "Infinity" : "-Infinity";
    }
    // Negative zero would otherwise print as "-0".
    if (value == 0.0) {
        return "0";
    }
    // The general format of to_chars is printf's %.7g without its dependence on the C locale; it already drops
    // trailing zeros and a trailing point.
    std::array<char, 64> buffer{};
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    std::string text(buffer.data(), result.ptr);
    const std::string::size_type exponent = text.find('e');
    if (exponent != std::string::npos) {
        text[exponent] = 'E';
    }
    return text;
}

}  // namespace kite::base
