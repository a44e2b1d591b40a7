/*
 * Hashes two indices and a salt in wrapping unsigned arithmetic, so negative indices work too, and
 * scales colours with a clamp so that a factor above 1 cannot overshoot.
 */
#include "content/models/surface_grain.h"

#include <algorithm>

namespace kite::content {

float SurfaceGrain(int i, int j, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

base::Color ScaledColor(base::Color color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

}  // namespace kite::content
