// Text from outside the game (a file, a stored value, a command line) made safe to print on a terminal or a log line.
#pragma once

#include <string>
#include <string_view>

namespace kite::base {

// The text with every byte that could move the cursor, colour the terminal, end the line or stop the printing shown
// as an escape instead: "\n", "\r", "\t", "\\" and "\xNN" for the other control characters (NUL and the C0, DEL
// and C1 controls), for bytes that are not UTF-8, and for the C1 controls written in UTF-8. Printable ASCII and
// every other UTF-8 character stay as they are.
std::string Printable(std::string_view text);

}  // namespace kite::base
