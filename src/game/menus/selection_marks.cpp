/*
 * Rewrites each label of a group in one pass, so an earlier mark is cleared without remembering
 * which it was.
 */
#include "game/menus/selection_marks.h"

#include "base/assert.h"
#include "engine/ui/text.h"

namespace kite::game {

void SelectionMarks::Mark(const std::vector<engine::Text*>& group, int chosenIndex) {
    int index = 0;
    for (engine::Text* label : group) {
        KITE_ASSERT(label != nullptr);
        if (label != nullptr) {
            label->SetText(index == chosenIndex ? chosen : other);
        }
        // Counts a null label too, keeping later labels at their own index.
        ++index;
    }
}

}  // namespace kite::game
