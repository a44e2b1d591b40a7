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

// How far from its source a stream may climb out of the basin it rises in.
constexpr float sourceBasinReach = 40.0f;
// The sides of a valley cut for a stream rise at most this much per metre beyond the slope already there.
constexpr float valleySide = 0.2f;

// The line the water runs at every metre from the source: the lowest ground met so far, falling a little at least.
std::vector<float> WaterLine(const StreamDef& def, const Heightfield& heights) {
    const float length = PolylineLength(def.points);
    const int count = static_cast<int>(std::ceil(length)) + 1;
    std::vector<float> line(static_cast<size_t>(count), 0.0f);
    // A stream that rises in a pond or a marsh leaves it over the lip of its basin: the water stands up to the lip and
    // runs on from there, so the lip is not cut away and the basin keeps its water. A river comes from beyond the map.
    int lip = 0;
    float lipLevel = -1e30f;
    const int basinReach = def.isRiver ? 1 : std::min(count, static_cast<int>(sourceBasinReach));
    for (int k = 0; k < basinReach; ++k) {
        const base::Vector2 p = PointAlong(def.points, static_cast<float>(k));
        if (heights.HeightAt(p.x, p.y) > lipLevel) {
            lipLevel = heights.HeightAt(p.x, p.y);
            lip = k;
        }
    }
    float lowest = lipLevel + minimumFall * static_cast<float>(lip + 1);
    for (int k = 0; k < count; ++k) {
        const base::Vector2 p = PointAlong(def.points, static_cast<float>(k));
        lowest = k <= lip ? lowest - minimumFall : std::min(heights.HeightAt(p.x, p.y), lowest - minimumFall);
        line[static_cast<size_t>(k)] = lowest;
    }
    return line;
}

float LineAt(const std::vector<float>& line, float along) {
    const int count = static_cast<int>(line.size());
    const float clamped = std::clamp(along, 0.0f, static_cast<float>(count - 1));
    const int k = std::min(static_cast<int>(clamped), count - 2);
    const float t = clamped - static_cast<float>(k);
    return line[static_cast<size_t>(k)] + (line[static_cast<size_t>(k) + 1] - line[static_cast<size_t>(k)]) * t;
}

}  // namespace

void ShapeValley(const StreamDef& def, Heightfield& heights) {
    // A river's banks are its own: it is cut as it always was.
    if (def.isRiver || def.points.size() < 2) {
        return;
    }
    const std::vector<float> line = WaterLine(def, heights);
    // How far the ground on the line stands above the water's way, metre by metre.
    std::vector<float> cut(line.size(), 0.0f);
    float deepest = 0.0f;
    for (size_t k = 0; k < line.size(); ++k) {
        const base::Vector2 p = PointAlong(def.points, static_cast<float>(k));
        cut[k] = std::max(0.0f, heights.HeightAt(p.x, p.y) - line[k]);
        deepest = std::max(deepest, cut[k]);
    }
    if (deepest <= 0.0f) {
        return;
    }
    const float floorHalfWidth = def.width * 0.5f + def.bankWidth;
    const float reach = floorHalfWidth + 1.5f * deepest / valleySide;
    const GridGeometry grid{heights.Origin(), heights.Width(), heights.Depth(), 0.0f};
    // The whole cross-section is lowered by the cut, less and less away from the line, so the ground keeps its own
    // fall across and the valley's sides rise gently to meet it.
    for (const CorridorPoint& c : Corridor(def.points, reach, grid)) {
        const float depth = LineAt(cut, c.along);
        if (depth <= 0.0f) {
            continue;
        }
        const float width = 1.5f * depth / valleySide;
        const float lower = depth * (1.0f - SmoothStep(floorHalfWidth, floorHalfWidth + width, c.distance));
        heights.AddCellHeight(c.i, c.j, -lower);
    }
}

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
    // Where the corrections to the catalogue's heights have lifted the ground the water runs through, the valley is
    // lowered again, so the bed below stays a gentle dip.
    ShapeValley(def, heights);
    // The bed every metre from the source: the water's line, less the depth.
    std::vector<float> bed = WaterLine(def, heights);
    for (float& b : bed) {
        b -= def.depth;
    }
    const float length = PolylineLength(def.points);
    const int count = static_cast<int>(bed.size());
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
