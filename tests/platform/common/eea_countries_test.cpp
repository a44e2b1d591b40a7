/*
 * Tests the steps from a locale name to an answer about the European Economic Area.
 * CountryOfLocale cuts the country out of the locale, and RegionOfCountry turns that optional
 * country into one of three regions. IsEeaCountry and CountryCode work on bare codes in either
 * letter case.
 */
#include "platform/common/eea_countries.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kite::platform {
namespace {

TEST(EeaCountriesTest, MembersOfTheAreaAndOthers) {
    for (const char* inside :
         {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
          "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "de", "No"}) {
        EXPECT_TRUE(IsEeaCountry(inside)) << inside;
    }
    // GR is the accepted code for Greece, so EL is refused. The é takes two bytes in UTF-8, so it
    // has the length of a code without being two plain letters.
    for (const char* outside : {"GB", "CH", "US", "TR", "RU", "UA", "EL", "EU", "", "D", "DEU", "1E", "é"}) {
        EXPECT_FALSE(IsEeaCountry(outside)) << outside;
    }
}

TEST(EeaCountriesTest, CountryOfALocale) {
    struct Case {
        const char* locale;
        std::optional<std::string> country;
    };
    // The country is the last part before a dot or @, so sr_Latn_RS.UTF-8 gives RS. The language
    // must have two or three letters: ast passes, e and english do not.
    const Case cases[] = {
        {"de_DE.UTF-8", "DE"},
        {"fr_FR@euro", "FR"},
        {"en_US", "US"},
        {"pt-BR", "BR"},
        {"sr_Latn_RS.UTF-8", "RS"},
        {"zh_Hant_TW", "TW"},
        {"nb_no", "NO"},
        {"ast_ES", "ES"},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"en", std::nullopt},
        {"en_", std::nullopt},
        {"_DE", std::nullopt},
        {"e_DE", std::nullopt},
        {"english_DE", std::nullopt},
        {"12_DE", std::nullopt},
        {"en_DEU", std::nullopt},
        {"de_DE;rm -rf /", std::nullopt},
        {"../../etc_passwd", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountryOfLocale(c.locale), c.country) << c.locale;
    }
}

TEST(EeaCountriesTest, RegionOfACountry) {
    EXPECT_EQ(RegionOfCountry("DE"), engine::EeaRegion::InEea);
    EXPECT_EQ(RegionOfCountry("US"), engine::EeaRegion::NotInEea);
    // No country at all is kept apart from a country outside the area.
    EXPECT_EQ(RegionOfCountry(std::nullopt), engine::EeaRegion::Undetermined);
    EXPECT_EQ(CountryCode("se"), "SE");
    EXPECT_EQ(CountryCode("S3"), std::nullopt);
}

}  // namespace
}  // namespace kite::platform
