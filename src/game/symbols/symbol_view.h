// A card of the symbol trainer, "View1" to "View21": its release stores the card's symbol as "Symbol" (card n
// stores n - 1) and opens the demonstration scene at that symbol's feature.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/menus/press_button.h"

namespace kite::game {

class SymbolView final : public PressButton {
public:
    static constexpr int32_t cardCount = 21;

    // The symbol of a card name: 0 for "View1" up to 20 for "View21"; nullopt for any other name, leading zeros
    // included.
    static std::optional<int32_t> SymbolOfCard(std::string_view name);

private:
    void Act() override;
};

}  // namespace kite::game
