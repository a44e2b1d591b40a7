// Numbers as the game writes them into labels.
#pragma once

#include <string>

namespace kite::base {

// General format with at most 7 significant digits, no trailing zeros and no trailing point, always with '.' as the
// decimal separator: 4 -> "4", 137.1627 -> "137.1627", 82.5 -> "82.5", 1234567.8 -> "1234568", 0 and -0 -> "0".
// Numbers below 1e-5 or from 1e7 up in size switch to an exponent of at least two digits: "1E-05", "1.234568E+07".
// NaN is "NaN", the infinities "Infinity" and "-Infinity".
std::string FormatNumber(double value);

}  // namespace kite::base
