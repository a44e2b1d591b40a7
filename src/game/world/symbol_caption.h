// The name the symbol trainer writes under a control-description symbol: the feature's name with a capital,
// "Boulder", "Distinctive tree", "Path junction".
#pragma once

#include <string>

namespace kite::game {

std::string SymbolCaption(int symbol);

}  // namespace kite::game
