// The services the app installs into a game: the house adverts' cards name each symbol with the game's own names.
#include "app/game_services.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/common/house_interstitial.h"

namespace kite::app {
namespace {

TEST(GameServicesTest, HouseAdvertCardsNameTheSymbolsAsTheGameDoes) {
    const platform::HouseAdsDef ads = GameServices::HouseAdsOfTheGame();
    EXPECT_EQ(ads.symbolPicturePrefix, "znaki/z");
    // Entry 0 is symbol 1, one place off from symbolNames, which is indexed by the symbol's own
    // number. Symbol 10 takes symbolNames[10] and is compared with lines[9], "Symbol 10: Knoll".
    const char* const lines[] = {
        "Symbol 1: Boulder",
        "Symbol 2: Depression",
        "Symbol 3: Hill",
        "Symbol 4: Re-entrant",
        "Symbol 5: Spur",
        "Symbol 6: Saddle",
        "Symbol 7: Terrace",
        "Symbol 8: Pit",
        "Symbol 9: Earth bank",
        "Symbol 10: Knoll",
        "Symbol 11: Cliff",
        "Symbol 12: Boulder field",
        "Symbol 13: Marsh",
        "Symbol 14: Pond",
        "Symbol 15: Stream",
        "Symbol 16: Distinctive tree",
        "Symbol 17: Clearing",
        "Symbol 18: Thicket",
        "Symbol 19: Ruin",
        "Symbol 20: Path junction",
        "Symbol 21: Small depression",
    };
    // Slots 0 to 21 make 22. The check has to be fatal, because the loop below indexes up to 21
    // and a shorter table would be read past its end. Slot 0 counts towards the size but its text
    // isn't compared.
    ASSERT_EQ(ads.symbolNames.size(), 22u);
    for (int32_t symbol = 1; symbol <= 21; ++symbol) {
        EXPECT_EQ(platform::HouseInterstitial::CardLine(symbol, ads.symbolNames[static_cast<size_t>(symbol)]),
                  lines[symbol - 1]);
    }
}

}  // namespace
}  // namespace kite::app
