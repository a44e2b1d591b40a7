// The keys the game reads. Escape stands for the phone's back button.
#pragma once

#include <cstddef>

namespace kite::engine {

enum class Key {
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Z,
    Space,
    Escape,
    Return,
    F3,
    // Zoom the map in and out.
    Plus,
    Minus,
};

inline constexpr size_t keyCount = static_cast<size_t>(Key::Minus) + 1;

}  // namespace kite::engine
