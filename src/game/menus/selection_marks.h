// The selection mark of a settings group: "." on the label beside the chosen option, "" on the others.
#pragma once

#include <vector>

namespace kite::engine {
class Text;
}

namespace kite::game {

class SelectionMarks final {
public:
    SelectionMarks() = delete;

    static constexpr const char* chosen = ".";
    static constexpr const char* other = "";

    // Marks the label at index chosenIndex of the group and clears the others.
    static void Mark(const std::vector<engine::Text*>& group, int chosenIndex);
};

}  // namespace kite::game
