/*
 * Picks an entry of namedSkies by position or by name and copies its look into a new sky material.
 */
#include "game/state/skies.h"

#include <cstdint>
#include <string>

namespace kite::game {

engine::SkyMaterial SkyAt(int index) {
    // The second remainder lifts a negative first one into range: index -1 gives -1, then 9, the
    // last sky.
    const NamedSky& sky = namedSkies[static_cast<size_t>(((index % skyCount) + skyCount) % skyCount)];
    return engine::SkyMaterial{std::string(sky.name), sky.look};
}

engine::SkyMaterial SkyNamed(std::string_view name) {
    for (const NamedSky& sky : namedSkies) {
        if (sky.name == name) {
            return engine::SkyMaterial{std::string(name), sky.look};
        }
    }
    // FNV-1a: stable on every machine and every run.
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    const NamedSky& sky = namedSkies[hash % static_cast<uint32_t>(skyCount)];
    // The material keeps the name asked for, not that of the table entry whose look it borrows.
    return engine::SkyMaterial{std::string(name), sky.look};
}

}  // namespace kite::game
