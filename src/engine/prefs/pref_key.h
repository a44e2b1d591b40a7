// A typed preference key: the game lists its keys once, as constants of this type, and reads each with its own default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace kite::engine {

template <typename T>
struct PrefKey {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "a preference holds an int32_t, a float or a std::string");
    std::string_view name = {};
};

}  // namespace kite::engine
