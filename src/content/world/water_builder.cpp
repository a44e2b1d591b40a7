#include "content/world/water_builder.h"

#include <algorithm>
#include <cmath>

#include "content/world/corridor.h"
#include "content/world/feature_stamper.h"

namespace kite::content {

namespace {

// Beds fall at least this much per metre, so water never stands still in a stream.
constexpr float minimumFall = 0.002f;
constexpr float partLength = 40.0f;
// The water stands this share of the bed's depth deep.
constexpr float waterShare = 0.75f;

}  // namespace

Pond FillBasin(const std::string& name, const Footprint& footprint, bool isLake, const Heightfield& heights) {
    float lowestShore = 1e30f;
    constexpr int ringSamples = 48;
    for (int k = 0; k < ringSamples; ++k) {
        const base::Vector2 direction = HeadingDirection(360.0f * static_cast<float>(k) / ringSamples);
        const base::Vector2 local{direction.x * footprint.halfLength * pondShoreRing,
                                  direction.y * footprint.halfWidth * pondShoreRing};
        const base::Vector2 p = footprint.ToWorld(local);
        lowestShore = std::min(lowestShore, heights.HeightAt(p.x, p.y));
    }
    Pond pond;
    pond.name = name;
    pond.centre = footprint.centre;
    pond.axis = footprint.axis;
    pond.halfLength = footprint.halfLength;
    pond.halfWidth = footprint.halfWidth;
    pond.level = lowestShore - 0.1f;
    pond.isLake = isLake;
    return pond;
}

Stream CarveStream(const StreamDef& def, Heightfield& heights) {
    Stream stream;
    stream.name = def.name;
    stream.width = def.width;
    stream.isRiver = def.isRiver;
    if (def.points.size() < 2) {
        return stream;
    }
    // The bed every metre from the source: the lowest ground met so far, falling a little at least, less the depth.
    const float length = PolylineLength(def.points);
    const int count = static_cast<int>(std::ceil(length)) + 1;
    std::vector<float> bed(static_cast<size_t>(count), 0.0f);
    float lowest = 1e30f;
    for (int k = 0; k < count; ++k) {
        const base::Vector2 p = PointAlong(def.points, static_cast<float>(k));
        lowest = std::min(heights.HeightAt(p.x, p.y), lowest - minimumFall);
        bed[static_cast<size_t>(k)] = lowest - def.depth;
    }
    const auto bedAt = [&](float along) {
        const float clamped = std::clamp(along, 0.0f, static_cast<float>(count - 1));
        const int k = std::min(static_cast<int>(clamped), count - 2);
        const float t = clamped - static_cast<float>(k);
        return bed[static_cast<size_t>(k)] + (bed[static_cast<size_t>(k) + 1] - bed[static_cast<size_t>(k)]) * t;
    };
    const float halfWidth = def.width * 0.5f;
    const float reach = halfWidth + def.bankWidth;
    const GridGeometry grid{heights.Origin(), heights.Width(), heights.Depth(), 0.0f};
    for (const CorridorPoint& c : Corridor(def.points, reach, grid)) {
        const float floor = bedAt(c.along);
        const float h = heights.CellHeight(c.i, c.j);
        if (h <= floor) {
            continue;
        }
        const float rise = SmoothStep(halfWidth * 0.5f, reach, c.distance);
        heights.SetCellHeight(c.i, c.j, std::min(h, floor + (h - floor) * rise));
    }
    constexpr float pointSpacing = 5.0f;
    for (float along = 0.0f;; along += pointSpacing) {
        const float at = std::min(along, length);
        const base::Vector2 p = PointAlong(def.points, at);
        stream.points.push_back({p.x, bedAt(at) + def.depth * waterShare, p.y});
        if (at >= length) {
            break;
        }
    }
    return stream;
}

std::vector<PlannedFeature> StreamParts(const StreamDef& def) {
    std::vector<PlannedFeature> parts;
    if (def.isRiver || def.points.size() < 2) {
        return parts;
    }
    const float length = PolylineLength(def.points);
    const int count = std::max(1, static_cast<int>(std::lround(length / partLength)));
    const float step = length / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
        const base::Vector2 a = PointAlong(def.points, step * static_cast<float>(k));
        const base::Vector2 b = PointAlong(def.points, step * static_cast<float>(k + 1));
        PlannedFeature part;
        part.symbol = Symbol::Stream;
        part.footprint.centre = PointAlong(def.points, step * (static_cast<float>(k) + 0.5f));
        part.footprint.axis = (b - a).Normalized();
        part.footprint.halfLength = step * 0.5f;
        part.footprint.halfWidth = def.width * 0.5f + 1.5f;
        part.size = def.depth;
        parts.push_back(part);
    }
    return parts;
}

}  // namespace kite::content
