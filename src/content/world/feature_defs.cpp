/*
 * Fills in definition structs from plain values, so that world descriptions can nest the calls, as
 * in Facing(FeatureAt(...), 90).
 */
#include "content/world/feature_defs.h"

namespace kite::content {

FeatureDef FeatureAt(Symbol symbol, base::Vector2 position, float halfLength, float halfWidth, float size) {
    FeatureDef def;
    def.symbol = symbol;
    def.position = position;
    def.halfLength = halfLength;
    def.halfWidth = halfWidth;
    def.size = size;
    return def;
}

// Works on its own copy. A heading given here, even 0, keeps the planner from deriving the axis
// from the slope.
FeatureDef Facing(FeatureDef def, float headingDegrees) {
    def.headingDegrees = headingDegrees;
    return def;
}

ScatterDef ScatterArea::Spread(Symbol symbol, int count, uint32_t seed, float minSlope, float maxSlope) const {
    ScatterDef scatter;
    scatter.symbol = symbol;
    scatter.count = count;
    scatter.areaMin = min;
    scatter.areaMax = max;
    scatter.nearTracks = nearTracks;
    scatter.minSlope = minSlope;
    scatter.maxSlope = maxSlope;
    scatter.seed = seed;
    return scatter;
}

}  // namespace kite::content
