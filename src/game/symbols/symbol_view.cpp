/*
 * Turns the pressed card's object name into a symbol number, stores it and opens the
 * demonstration.
 */
#include "game/symbols/symbol_view.h"

#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/state/pref_keys.h"

namespace kite::game {

std::optional<int32_t> SymbolView::SymbolOfCard(std::string_view name) {
    for (int32_t n = 1; n <= cardCount; ++n) {
        // Comparing whole built names makes "View01" and "View22" fail without any parsing.
        if (name == "View" + std::to_string(n)) {
            return n - 1;
        }
    }
    return std::nullopt;
}

void SymbolView::Act() {
    // An object with another name leaves the earlier choice stored, and the scene still opens.
    if (const std::optional<int32_t> symbol = SymbolOfCard(GetGameObject().Name())) {
        Prefs().Set(keys::symbol, *symbol);
    }
    Scenes().LoadScene("Demonstrate");
}

}  // namespace kite::game
