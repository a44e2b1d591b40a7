/*
 * Turns a sky's name or number into its look: a name becomes an index, and the index picks a row
 * of the look table.
 */
#include "engine/render/gles3/sky_palette.h"

#include <cstdint>

namespace kite::engine::gles3 {

int SkyPalette::IndexForName(std::string_view skyName) {
    for (int i = 0; i < count; ++i) {
        if (skyLooks[static_cast<size_t>(i)].name == skyName) {
            return i;
        }
    }
    // FNV-1a: stable on every machine and every run.
    uint32_t hash = 2166136261u;
    for (const char c : skyName) {
        // Without the cast, bytes above 127 would hash differently where char is signed.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash % static_cast<uint32_t>(count));
}

const SkyLook& SkyPalette::LookAt(int index) {
    // C++ remainders keep the sign, so count is added before the second one: with ten looks, -1
    // becomes 9 and 12 becomes 2.
    const int wrapped = ((index % count) + count) % count;
    return skyLooks[static_cast<size_t>(wrapped)];
}

SkyColors SkyPalette::At(int index) {
    const SkyLook& look = LookAt(index);
    return {look.zenith, look.horizon, look.ground};
}

SkyColors SkyPalette::ForName(std::string_view skyName) {
    return At(IndexForName(skyName));
}

}  // namespace kite::engine::gles3
