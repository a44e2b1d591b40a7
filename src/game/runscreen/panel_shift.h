// Showing and hiding a run-screen panel by moving it along world x: shown at its place, hidden far to the left.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"

namespace kite::game {

class PanelShift final {
public:
    PanelShift() = delete;

    // Moves the object by +distance along world x when it is now shown, by -distance when it is now hidden.
    static void Move(engine::GameObject& object, bool nowShown, int32_t distance);
};

}  // namespace kite::game
