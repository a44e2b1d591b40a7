/*
 * Looks up the feature name for a symbol's number and capitalises its first letter.
 */
#include "game/world/symbol_caption.h"

#include "content/world/feature.h"

namespace kite::game {

std::string SymbolCaption(int symbol) {
    std::string name(content::SymbolName(static_cast<content::Symbol>(symbol)));
    // An empty name has no front to read.
    if (!name.empty() && name.front() >= 'a' && name.front() <= 'z') {
        name.front() = static_cast<char>(name.front() - 'a' + 'A');
    }
    return name;
}

}  // namespace kite::game
