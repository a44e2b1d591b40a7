// Measures on painted pictures for tests: which pixels are ink, where the ink lies, how far two pictures differ.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/art/raster.h"

namespace kite::content::probe {

inline bool Dark(const uint8_t* p) {
    return p[3] > 128 && p[0] < 96 && p[1] < 96 && p[2] < 96;
}
inline bool Opaque(const uint8_t* p) {
    return p[3] == 255;
}
inline bool Transparent(const uint8_t* p) {
    return p[3] == 0;
}
// Clearly more red than anything else, as the compass's north and the position marker are.
inline bool Reddish(const uint8_t* p) {
    return p[3] > 128 && p[0] > 150 && p[1] < 90 && p[2] < 90;
}
inline bool Whiteish(const uint8_t* p) {
    return p[3] > 200 && p[0] > 220 && p[1] > 220 && p[2] > 220;
}

struct Box {
    int minX = 0;
    int minY = 0;
    int maxX = -1;
    int maxY = -1;
    int count = 0;
    double CentreX() const { return (minX + maxX) / 2.0; }
    double CentreY() const { return (minY + maxY) / 2.0; }
};

// The pixels meeting `test` inside the picture less `inset` pixels on every side.
template <typename Test>
Box Find(const Raster& raster, Test test, int inset = 0) {
    Box box{raster.width, raster.height, -1, -1, 0};
    for (int y = inset; y < raster.height - inset; ++y) {
        for (int x = inset; x < raster.width - inset; ++x) {
            if (test(raster.Pixel(x, y))) {
                box.minX = std::min(box.minX, x);
                box.minY = std::min(box.minY, y);
                box.maxX = std::max(box.maxX, x);
                box.maxY = std::max(box.maxY, y);
                ++box.count;
            }
        }
    }
    return box;
}

// The share of pixels whose channels differ by more than `tolerance` somewhere; 1 for pictures of other sizes.
inline double DifferentShare(const Raster& a, const Raster& b, int tolerance = 64) {
    if (a.width != b.width || a.height != b.height) {
        return 1.0;
    }
    int different = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            if (std::abs(static_cast<int>(a.rgba[i + k]) - static_cast<int>(b.rgba[i + k])) > tolerance) {
                ++different;
                break;
            }
        }
    }
    return static_cast<double>(different) / static_cast<double>(a.width * a.height);
}

inline std::string Describe(const uint8_t* p) {
    return "rgba(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]) + ")";
}

}  // namespace kite::content::probe
