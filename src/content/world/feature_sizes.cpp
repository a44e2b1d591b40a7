#include "content/world/feature_sizes.h"

#include <array>

namespace kite::content {

namespace {

// Indexed by symbol number. A knoll is 1.8-3 m high and 10-25 m across, a depression 1.6-2 m deep, a spur or
// re-entrant 2.3-3 m from its sides, a pit 2-3 m wide, a cliff 2-5 m high, a boulder 1-2.5 m: sizes a mapper would draw
// with those symbols.
constexpr std::array<FeatureSize, 22> sizes = {{
    {1.0f, 1.0f, 1.0f, 1.0f, true, 0.0f, 0.0f},      // finish: no feature
    {0.6f, 1.2f, 0.8f, 1.0f, true, 1.0f, 2.5f},      // boulder: radius, height
    {7.0f, 13.0f, 0.65f, 1.0f, true, 1.6f, 2.0f},    // depression
    {35.0f, 60.0f, 0.6f, 1.0f, true, 5.0f, 9.0f},    // hill
    {14.0f, 24.0f, 6.0f, 9.0f, false, 2.3f, 3.0f},   // re-entrant
    {14.0f, 24.0f, 6.0f, 9.0f, false, 2.3f, 3.0f},   // spur
    {24.0f, 34.0f, 9.0f, 13.0f, false, 3.0f, 5.0f},  // saddle: the tops' height above the ground
    {14.0f, 22.0f, 7.0f, 10.0f, false, 0.0f, 0.0f},  // terrace
    {1.0f, 1.5f, 0.9f, 1.0f, true, 1.0f, 1.6f},      // pit
    {8.0f, 18.0f, 1.5f, 1.5f, false, 1.0f, 2.0f},    // earth bank
    {5.0f, 12.5f, 0.65f, 1.0f, true, 1.8f, 3.0f},    // knoll
    {5.0f, 14.0f, 1.0f, 1.0f, false, 2.0f, 5.0f},    // cliff
    {9.0f, 16.0f, 0.6f, 1.0f, true, 0.8f, 1.2f},     // boulder field: height of its largest boulders
    {16.0f, 32.0f, 0.5f, 0.85f, true, 0.0f, 0.0f},   // marsh
    {6.0f, 13.0f, 0.6f, 1.0f, true, 1.0f, 1.8f},     // pond: depth
    {20.0f, 20.0f, 1.0f, 1.0f, false, 0.5f, 0.5f},   // stream: parts of a stream line
    {0.55f, 0.75f, 1.0f, 1.0f, true, 25.0f, 29.0f},  // distinctive tree: trunk radius, height over the forest's tallest
    {12.0f, 26.0f, 0.6f, 1.0f, true, 0.0f, 0.0f},    // clearing
    {6.0f, 13.0f, 0.5f, 1.0f, true, 0.0f, 0.0f},     // thicket
    {3.0f, 5.0f, 2.5f, 3.8f, false, 0.6f, 1.4f},     // ruin: wall height
    {3.0f, 3.0f, 1.0f, 1.0f, true, 0.0f, 0.0f},      // path junction
    {2.5f, 6.0f, 0.65f, 1.0f, true, 1.0f, 1.5f},     // small depression: too small for a contour ring
}};

}  // namespace

const FeatureSize& PlausibleSize(Symbol symbol) {
    const int index = static_cast<int>(symbol);
    if (index < 0 || index >= static_cast<int>(sizes.size())) {
        return sizes[0];
    }
    return sizes[static_cast<size_t>(index)];
}

bool IsSlopeFeature(Symbol symbol) {
    return symbol == Symbol::Spur || symbol == Symbol::ReEntrant || RunsAlongContour(symbol);
}

bool RunsAlongContour(Symbol symbol) {
    return symbol == Symbol::Terrace || symbol == Symbol::EarthBank || symbol == Symbol::Cliff;
}

}  // namespace kite::content
