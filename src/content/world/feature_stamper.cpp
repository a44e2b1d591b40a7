#include "content/world/feature_stamper.h"

#include <algorithm>
#include <cmath>

#include "base/noise.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

template <typename Visit>
void ForFootprint(Heightfield& heights, const Footprint& footprint, float grow, Visit visit) {
    const float reach = footprint.BoundingRadius() * grow + 1.0f;
    const base::Vector2 r{reach, reach};
    const Heightfield::Range range = heights.SamplesIn(footprint.centre - r, footprint.centre + r);
    for (int j = range.jBegin; j < range.jEnd; ++j) {
        for (int i = range.iBegin; i < range.iEnd; ++i) {
            visit(i, j, heights.SamplePosition(i, j));
        }
    }
}

// Along-axis profile of spurs and re-entrants: strongest a fifth of the way towards the root, fading over the rest
// of the length on each side, so the tip falls gently into the slope below.
float AlongProfile(float u, float halfLength) {
    const float peak = -0.2f * halfLength;
    if (u >= peak) {
        return Bump((u - peak) / (halfLength - peak));
    }
    return Bump((peak - u) / (halfLength + peak));
}

void StampDome(Heightfield& heights, const Footprint& f, float height) {
    ForFootprint(heights, f, 1.0f, [&](int i, int j, base::Vector2 p) {
        const float q = f.NormalisedRadius(p);
        if (q < 1.0f) {
            heights.AddCellHeight(i, j, height * Bump(q));
        }
    });
}

void StampPit(Heightfield& heights, const Footprint& f, float depth) {
    const float radius = f.halfLength;
    ForFootprint(heights, f, 2.4f, [&](int i, int j, base::Vector2 p) {
        const float r = (p - f.centre).Magnitude();
        // The dug-out earth lies as a low rim around the hole.
        const float rim = 0.25f * Bump(std::fabs(r - 1.7f * radius) / (0.7f * radius));
        const float hole = depth * (1.0f - SmoothStep(0.3f * radius, 1.3f * radius, r));
        heights.AddCellHeight(i, j, rim - hole);
    });
}

void StampSpurOrReEntrant(Heightfield& heights, const Footprint& f, float signedHeight) {
    ForFootprint(heights, f, 1.0f, [&](int i, int j, base::Vector2 p) {
        const base::Vector2 local = f.ToLocal(p);
        if (std::fabs(local.x) >= f.halfLength || std::fabs(local.y) >= f.halfWidth) {
            return;
        }
        // Narrower towards the tip, as a spur's nose or a re-entrant's mouth closing in.
        const float width = f.halfWidth * (1.0f - 0.25f * SmoothStep(-f.halfLength, f.halfLength, local.x));
        heights.AddCellHeight(i, j,
                              signedHeight * AlongProfile(local.x, f.halfLength) * Bump(std::fabs(local.y) / width));
    });
}

void StampSaddle(Heightfield& heights, const Footprint& f, float topHeight) {
    const float topAt = 0.65f * f.halfLength;
    ForFootprint(heights, f, 1.0f, [&](int i, int j, base::Vector2 p) {
        const base::Vector2 local = f.ToLocal(p);
        const float u = std::fabs(local.x);
        if (u >= f.halfLength) {
            return;
        }
        // Rising from half the tops' height at the saddle point to the tops, then falling away beyond them.
        const float along =
            u < topAt ? 0.5f + 0.5f * SmoothStep(0.0f, topAt, u) : Bump((u - topAt) / (f.halfLength - topAt));
        const float width = f.halfWidth * (1.0f + 0.8f * SmoothStep(0.0f, topAt, u));
        heights.AddCellHeight(i, j, topHeight * along * Bump(std::fabs(local.y) / width));
    });
}

void StampTerrace(Heightfield& heights, const Footprint& f) {
    const float level = heights.HeightAt(f.centre.x, f.centre.y);
    ForFootprint(heights, f, 1.0f, [&](int i, int j, base::Vector2 p) {
        const float q = f.NormalisedRadius(p);
        if (q < 1.0f) {
            const float h = heights.CellHeight(i, j);
            heights.SetCellHeight(i, j, h + (level - h) * Plateau(q, 0.55f));
        }
    });
}

// A step across the axis: the ground on the left (uphill) side raised by the height at the line, fading back into the
// slope away from it and towards the ends, the right side left as it was; so a cliff or bank rises from the ground
// at its foot. A cliff's step is sharper than a bank's.
void StampStep(Heightfield& heights, const Footprint& f, float height, float faceHalfWidth, float endTaper) {
    const float fade = 6.0f * height + 4.0f;
    const float reach = std::max(f.halfLength, fade) + 1.0f;
    const base::Vector2 r{reach, reach};
    const Heightfield::Range range = heights.SamplesIn(f.centre - r, f.centre + r);
    const float taperStart = f.halfLength * (1.0f - endTaper);
    for (int j = range.jBegin; j < range.jEnd; ++j) {
        for (int i = range.iBegin; i < range.iEnd; ++i) {
            const base::Vector2 local = f.ToLocal(heights.SamplePosition(i, j));
            const float along = std::fabs(local.x);
            const float across = -local.y;
            if (along >= f.halfLength || across >= fade || across <= -faceHalfWidth) {
                continue;
            }
            const float step = SmoothStep(-faceHalfWidth, faceHalfWidth, across);
            const float taper = Bump(std::max(0.0f, along - taperStart) / (f.halfLength - taperStart));
            heights.AddCellHeight(i, j, height * step * taper * Bump(std::max(0.0f, across) / fade));
        }
    }
}

void Level(Heightfield& heights, const Footprint& f, float level, float flat, float grow) {
    ForFootprint(heights, f, grow, [&](int i, int j, base::Vector2 p) {
        const float q = f.NormalisedRadius(p) / grow;
        if (q < 1.0f) {
            const float h = heights.CellHeight(i, j);
            heights.SetCellHeight(i, j, h + (level - h) * Plateau(q, flat));
        }
    });
}

void StampMarsh(Heightfield& heights, const Footprint& f, uint32_t seed) {
    const float level = heights.HeightAt(f.centre.x, f.centre.y) - 0.25f;
    ForFootprint(heights, f, 1.3f, [&](int i, int j, base::Vector2 p) {
        const float q = RaggedRadius(f, p, seed) / 1.25f;
        if (q < 1.0f) {
            const float h = heights.CellHeight(i, j);
            heights.SetCellHeight(i, j, h + (level - h) * Plateau(q, 0.5f));
        }
    });
}

// A basin: the ground levelled well beyond the water, then dug with a flat bottom.
void StampBasin(Heightfield& heights, const Footprint& f, float depth) {
    Level(heights, f, heights.HeightAt(f.centre.x, f.centre.y), 0.6f, 1.6f);
    ForFootprint(heights, f, 1.1f, [&](int i, int j, base::Vector2 p) {
        const float q = f.NormalisedRadius(p);
        heights.AddCellHeight(i, j, -depth * (1.0f - SmoothStep(0.45f, 1.05f, q)));
    });
}

}  // namespace

float RaggedRadius(const Footprint& footprint, base::Vector2 p, uint32_t seed) {
    const float wobble = base::GradientNoise(p.x / 9.0f, p.y / 9.0f, seed);
    return footprint.NormalisedRadius(p) * (1.0f + 0.22f * wobble);
}

void StampFeature(const PlannedFeature& feature, Heightfield& heights) {
    const Footprint& f = feature.footprint;
    switch (feature.symbol) {
        case Symbol::Knoll:
        case Symbol::Hill:
            StampDome(heights, f, feature.size);
            break;
        case Symbol::Depression:
        case Symbol::SmallDepression:
            StampDome(heights, f, -feature.size);
            break;
        case Symbol::Pit:
            StampPit(heights, f, feature.size);
            break;
        case Symbol::Spur:
            StampSpurOrReEntrant(heights, f, feature.size);
            break;
        case Symbol::ReEntrant:
            StampSpurOrReEntrant(heights, f, -feature.size);
            break;
        case Symbol::Saddle:
            StampSaddle(heights, f, feature.size);
            break;
        case Symbol::Terrace:
            StampTerrace(heights, f);
            break;
        case Symbol::EarthBank:
            StampStep(heights, f, feature.size, 0.9f, 0.5f);
            break;
        case Symbol::Cliff:
            StampStep(heights, f, feature.size, cliffFaceHalfWidth, cliffEndTaper);
            break;
        case Symbol::Marsh:
            StampMarsh(heights, f, feature.seed);
            break;
        case Symbol::Pond:
            StampBasin(heights, f, feature.size);
            break;
        case Symbol::Ruin:
            Level(heights, f, heights.HeightAt(f.centre.x, f.centre.y), 0.7f, 1.5f);
            break;
        case Symbol::Finish:
        case Symbol::Boulder:
        case Symbol::BoulderField:
        case Symbol::Stream:
        case Symbol::DistinctiveTree:
        case Symbol::Clearing:
        case Symbol::Thicket:
        case Symbol::PathJunction:
            break;
    }
}

void StampLake(const LakeDef& lake, Heightfield& heights) {
    Footprint f;
    f.centre = lake.centre;
    f.axis = HeadingDirection(lake.headingDegrees);
    f.halfLength = lake.halfLength;
    f.halfWidth = lake.halfWidth;
    StampBasin(heights, f, lake.depth);
}

void StampBuildingPad(const BuildingDef& building, Heightfield& heights) {
    Footprint f;
    f.centre = building.centre;
    f.axis = HeadingDirection(building.headingDegrees);
    // The ellipse through the house's corners, and level ground a few metres beyond them.
    f.halfLength = (building.halfLength + 1.0f) * 1.42f;
    f.halfWidth = (building.halfWidth + 1.0f) * 1.42f;
    Level(heights, f, heights.HeightAt(f.centre.x, f.centre.y), 0.6f, 1.6f);
}

}  // namespace kite::content
