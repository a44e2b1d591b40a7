// Where a world's handrails run, the lines a runner can follow without reading the ground between them: tracks,
// streams, fences, the shores of lakes and ponds and the edges of open land; and which ground lies within reach of one.
#pragma once

#include <cstdint>
#include <vector>

#include "base/vector2.h"
#include "base/vector3.h"
#include "content/world/world.h"

namespace kite::content {

class HandrailMap final {
public:
    // Ground counts as near a handrail within reach metres of one, measured between cell middles.
    HandrailMap(const World& world, float reach);

    // Off the grid nothing is near.
    bool IsNear(base::Vector2 p) const;
    // The share, 0 to 1, of a line's length over the ground (x, z) that runs near a handrail; 0 for a line of no
    // length.
    float ShareNear(const std::vector<base::Vector3>& points) const;

private:
    bool CellOf(base::Vector2 p, int& i, int& j) const;

    base::Vector2 origin_;
    int width_ = 0;
    int depth_ = 0;
    std::vector<uint8_t> near_;
};

}  // namespace kite::content
