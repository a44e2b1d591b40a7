// The plausible sizes of each feature, from which hand-placed features take their defaults and scattered ones draw.
#pragma once

#include "content/world/feature.h"

namespace kite::content {

struct FeatureSize {
    float halfLengthMin = 1.0f;
    float halfLengthMax = 1.0f;
    // For round features the half width as a share of the half length, otherwise in metres.
    float halfWidthMin = 1.0f;
    float halfWidthMax = 1.0f;
    bool round = true;
    // Height or depth in metres, as Feature::size.
    float sizeMin = 0.0f;
    float sizeMax = 0.0f;
};

const FeatureSize& PlausibleSize(Symbol symbol);

// Features shaped by the slope they lie on; their axis follows the ground's fall.
bool IsSlopeFeature(Symbol symbol);
// Features whose axis runs along the contour, with the low side to the axis's right: terraces, banks and cliffs.
bool RunsAlongContour(Symbol symbol);

}  // namespace kite::content
