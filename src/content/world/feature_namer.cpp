/*
 * Keeps one counter per symbol and joins it to the symbol's name.
 */
#include "content/world/feature_namer.h"

namespace kite::content {

std::string FeatureNamer::Next(Symbol symbol) {
    const int index = static_cast<int>(symbol);
    int count = 1;
    // Symbols outside the counters are numbered 1 each time.
    if (index >= 0 && index <= lastFeatureSymbol) {
        count = ++counts_[static_cast<size_t>(index)];
    }
    return std::string(SymbolName(symbol)) + " " + std::to_string(count);
}

}  // namespace kite::content
