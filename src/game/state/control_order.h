// Which control-order list a course uses: the beginner list for rank 0, the full list for any other rank.
#pragma once

#include <cstdint>

#include "game/state/globall_obj.h"

namespace kite::game {

// The game state's list itself, shared with every other script that picks it.
NameList ControlOrderFor(int32_t rang);

}  // namespace kite::game
