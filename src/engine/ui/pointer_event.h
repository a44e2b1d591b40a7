// A pointer event as a UI element receives it, in screen pixels (origin bottom-left, y up).
#pragma once

#include "base/vector2.h"

namespace kite::engine {

struct PointerEvent {
    int pointerId = 0;
    base::Vector2 position;
    // Movement since the previous event of this pointer.
    base::Vector2 delta;
    base::Vector2 pressPosition;
};

}  // namespace kite::engine
