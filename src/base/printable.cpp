/*
 * Walks the text once from front to back and builds an escaped copy. ASCII bytes are decided by
 * value alone; a byte of 0x80 or more goes to the UTF-8 check, whose result chooses between
 * copying the whole character and escaping one byte. A backslash in the input is doubled, so it
 * can't be mistaken for the start of an escape.
 */
#include "base/printable.h"

#include <cstddef>
#include <cstdint>

namespace kite::base {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0f];
}

// The length of the well-formed UTF-8 character at the start of text that is no C1 control, or 0.
std::size_t Utf8Length(std::string_view text) {
    // Plain char may be signed, and a negative value would fail every range test below.
    const auto byte = [&text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    uint32_t point = 0;
    // Leads 0xc0 and 0xc1 could only spell points below 0x80, so starting at 0xc2 rules out
    // two-byte overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        point = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        point = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    // A character cut off by the end of the text stops here, before its missing bytes are read.
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t index = 1; index < length; ++index) {
        if ((byte(index) & 0xc0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: c3 a9 starts as 0x03 and becomes 0xe9.
        point = (point << 6) | (byte(index) & 0x3fu);
    }
    // Overlong forms, surrogates, points past the last one and the C1 controls are not let through.
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    const bool surrogate = point >= 0xd800 && point <= 0xdfff;
    const bool c1 = point >= 0x80 && point <= 0x9f;
    if (overlong || surrogate || point > 0x10ffff || c1) {
        return 0;
    }
    return length;
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte >= 0x80) {
            const std::size_t length = Utf8Length(text.substr(index));
            if (length == 0) {
                // Consuming one byte lets decoding resume at the next: e2 82 41 comes out as
                // \xe2\x82A.
                AppendEscaped(out, byte);
                ++index;
            } else {
                out.append(text.substr(index, length));
                index += length;
            }
            continue;
        }
        switch (byte) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    AppendEscaped(out, byte);
                } else {
                    out += static_cast<char>(byte);
                }
                break;
        }
        ++index;
    }
    return out;
}

}  // namespace kite::base
