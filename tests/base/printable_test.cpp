/*
 * Checks that Printable turns control characters, backslashes and malformed UTF-8 bytes into
 * visible escapes while leaving ordinary text, including well-formed UTF-8, as it is.
 */
#include "base/printable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kite::base {
namespace {

TEST(PrintableTest, EscapesWhatCouldReachTheTerminalAsAControl) {
    struct Case {
        std::string_view text;
        std::string_view printed;
    };
    using namespace std::string_view_literals;
    // The sv suffix keeps the bytes after the embedded null. Literals are split before "2J"
    // because a hex escape swallows the hex digits that follow, so \x9b and 2 would merge.
    // Escaping the backslash itself keeps a typed \x7f distinct from the real byte.
    const Case cases[] = {
        {"Study map", "Study map"},
        {"line\nbreak\ttab\rreturn", "line\\nbreak\\ttab\\rreturn"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"a\0b"sv, "a\\x00b"},
        {"back\\slash", "back\\\\slash"},
        {"\x7f", "\\x7f"},
        // UTF-8 stays, but not the C1 controls written in it, nor bytes that are no UTF-8.
        {"Hütte · 森", "Hütte · 森"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},
        {"\x9b"
         "2J",
         "\\x9b2J"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xe2\x82", "\\xe2\\x82"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(c.text), c.printed) << c.printed;
    }
}

}  // namespace
}  // namespace kite::base
