#include "engine/render/view_sight.h"

#include <set>

namespace kite::engine::gles3::testing {

bool IsFlagOrange(const uint8_t* rgba) {
    return rgba[0] > 120 && rgba[0] * 10 > rgba[1] * 18 && rgba[1] > 2 * rgba[2];
}

Sight Look(const Picture& picture) {
    Sight sight;
    std::set<int> colours;
    for (size_t at = 0; at + 3 < picture.rgba.size(); at += 4) {
        const uint8_t* p = &picture.rgba[at];
        sight.orangePixels += IsFlagOrange(p) ? 1 : 0;
        // Colours to 5 bits a channel, so noise alone does not count as variety.
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
    sight.distinctColours = static_cast<int>(colours.size());
    return sight;
}

}  // namespace kite::engine::gles3::testing
