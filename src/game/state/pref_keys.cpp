/*
 * Appends the number in plain decimal to a fixed prefix, so map 2 gives "LevelDo2".
 */
#include "game/state/pref_keys.h"

namespace kite::game::keys {

std::string DistTimeKey(int32_t courseNumber) {
    return "DistTime" + std::to_string(courseNumber);
}

std::string LevelDoKey(int32_t mapNumber) {
    return "LevelDo" + std::to_string(mapNumber);
}

}  // namespace kite::game::keys
