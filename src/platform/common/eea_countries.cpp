/*
 * Reduces country codes and locale names to one upper-case form and looks them up in a fixed
 * table, with absence kept separate from a country outside it.
 */
#include "platform/common/eea_countries.h"

#include <algorithm>
#include <array>

namespace kite::platform {

namespace {

// Entries must be upper case, since they are compared with what CountryCode returns.
constexpr std::array<std::string_view, 30> eeaCountries = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
    "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO",
};

// Tests the ASCII ranges directly, so the result does not depend on the C locale.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Goes through CountryCode first, so "de" matches as "DE" and malformed text is simply not a
// member.
bool IsEeaCountry(std::string_view countryCode) {
    const std::optional<std::string> code = CountryCode(countryCode);
    if (!code.has_value()) {
        return false;
    }
    for (std::string_view country : eeaCountries) {
        if (country == *code) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> CountryCode(std::string_view text) {
    if (text.size() != 2 || !IsAsciiLetter(text[0]) || !IsAsciiLetter(text[1])) {
        return std::nullopt;
    }
    return std::string{Upper(text[0]), Upper(text[1])};
}

// The first part is only checked as a language, so "de" alone names no country. Later parts are
// tried in turn: in "sr_Latn_RS.UTF-8" the script "Latn" is too long and is skipped, and "RS" is
// returned.
std::optional<std::string> CountryOfLocale(std::string_view locale) {
    // language[_script][_territory][.codeset][@modifier]; the codeset and modifier say nothing of the country.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    size_t start = 0;
    bool first = true;
    // An empty name still enters the loop once and fails the language check.
    while (start <= name.size()) {
        const size_t end = std::min(name.find_first_of("_-", start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (first) {
            // A language is two or three letters; anything else ("C", "POSIX", garbage) names no country.
            if (part.size() < 2 || part.size() > 3) {
                return std::nullopt;
            }
            for (char c : part) {
                if (!IsAsciiLetter(c)) {
                    return std::nullopt;
                }
            }
            first = false;
        } else if (std::optional<std::string> code = CountryCode(part)) {
            return code;
        }
        start = end + 1;
    }
    return std::nullopt;
}

engine::EeaRegion RegionOfCountry(const std::optional<std::string>& countryCode) {
    if (!countryCode.has_value()) {
        return engine::EeaRegion::Undetermined;
    }
    return IsEeaCountry(*countryCode) ? engine::EeaRegion::InEea : engine::EeaRegion::NotInEea;
}

}  // namespace kite::platform
