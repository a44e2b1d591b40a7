// Shorthands the world descriptions are written in: a feature placed at a point, turned to a heading, and the
// scatter of many features over one area of a world.
#pragma once

#include <cstdint>

#include "base/vector2.h"
#include "content/world/world_description.h"

namespace kite::content {

// Sizes left at 0 take the feature kind's own.
FeatureDef FeatureAt(Symbol symbol, base::Vector2 position, float halfLength = 0.0f, float halfWidth = 0.0f,
                     float size = 0.0f);
FeatureDef Facing(FeatureDef def, float headingDegrees);

struct ScatterArea {
    base::Vector2 min;
    base::Vector2 max;
    // Above 0: every feature within this distance of a track.
    float nearTracks = 0.0f;

    // Slopes in metres of fall per metre: spurs, re-entrants and terraces want a least one.
    ScatterDef Spread(Symbol symbol, int count, uint32_t seed, float minSlope = 0.0f, float maxSlope = 10.0f) const;
};

}  // namespace kite::content
