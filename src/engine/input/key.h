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
};

inline constexpr size_t keyCount = static_cast<size_t>(Key::F3) + 1;

}  // namespace kite::engine
