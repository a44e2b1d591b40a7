#include "content/world/feature_stamper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/noise.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

constexpr float slopeFormFadeLongest = 45.0f;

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

// How far a spur's root or a re-entrant's mouth takes to fade into the slope beyond its full height: until the ground
// along the way has risen (towards the root) or fallen (towards the mouth) by well over the form's height.
float FadeLength(const Heightfield& heights, base::Vector2 from, base::Vector2 away, float height) {
    constexpr float shortest = 8.0f;
    const float start = heights.HeightAt(from.x, from.y);
    for (float t = shortest; t < slopeFormFadeLongest; t += 2.0f) {
        const base::Vector2 p = from + away * t;
        if (std::fabs(heights.HeightAt(p.x, p.y) - start) >= 1.8f * height) {
            return t;
        }
    }
    return slopeFormFadeLongest;
}

// The depth of a re-entrant's cut, metre by metre from its head down to its mouth, or a spur's rise from its nose up
// to its root: the full height over the middle, a short steep end, and a long fade. The floor of the cut (the crest of
// the rise) keeps falling towards the mouth (rising towards the root) all the way and never goes below (above) the
// lowest (highest) ground it runs out onto, so it meets the slope or the valley floor there and leaves no closed hollow
// or separate top; where the slope falls less than the full height, the form is as deep as the fall allows.
struct SlopeForm {
    // Index k is k metres from the closed end.
    std::vector<float> depth;

    float At(float fromClosedEnd) const {
        if (fromClosedEnd < 0.0f || fromClosedEnd >= static_cast<float>(depth.size()) - 1.0f) {
            return 0.0f;
        }
        const int k = static_cast<int>(fromClosedEnd);
        const float t = fromClosedEnd - static_cast<float>(k);
        return depth[static_cast<size_t>(k)] + (depth[static_cast<size_t>(k) + 1] - depth[static_cast<size_t>(k)]) * t;
    }
};

SlopeForm ShapeSlopeForm(const Heightfield& heights, const Footprint& f, float height, bool raised) {
    // Water still runs off a floor this gently falling.
    constexpr float leastFall = 0.005f;
    // Beyond the fade, the floor may take a few more metres to meet the ground.
    constexpr float meetWithin = 25.0f;
    const float l = f.halfLength;
    const float fullTo = 0.3f * l;
    // Along the axis towards the open end; a spur is shaped as a cut into the upturned ground.
    const base::Vector2 open = f.axis * (raised ? -1.0f : 1.0f);
    const float sign = raised ? -1.0f : 1.0f;
    const float fade = FadeLength(heights, f.centre + open * fullTo, open, height);
    const int count = static_cast<int>(l + fullTo + fade + meetWithin) + 1;
    std::vector<float> ground(static_cast<size_t>(count), 0.0f);
    for (int k = 0; k < count; ++k) {
        const base::Vector2 p = f.centre + open * (static_cast<float>(k) - l);
        ground[static_cast<size_t>(k)] = sign * heights.HeightAt(p.x, p.y);
    }
    // Where the form runs out: the lowest ground beyond its full part.
    int outlet = count - 1;
    for (int k = static_cast<int>(l + fullTo); k < count; ++k) {
        if (ground[static_cast<size_t>(k)] < ground[static_cast<size_t>(outlet)]) {
            outlet = k;
        }
    }
    SlopeForm form;
    float floor = 1e30f;
    for (int k = 0; k <= outlet; ++k) {
        const float u = static_cast<float>(k) - l;
        const float g = ground[static_cast<size_t>(k)];
        const float along = SmoothStep(-l, -0.4f * l, u) * (1.0f - SmoothStep(fullTo, fullTo + fade, u));
        const float lowest = ground[static_cast<size_t>(outlet)] + leastFall * static_cast<float>(outlet - k);
        floor = std::max(lowest, std::min(g - height * along, floor - leastFall));
        form.depth.push_back(std::max(0.0f, g - floor));
    }
    return form;
}

// A spur is a raised nose down the slope, a re-entrant a cut up into it. Each has a short, steep closed end (the
// spur's nose downhill, the re-entrant's head uphill) and a long open end that fades into the slope (the spur's root
// uphill, the re-entrant's mouth downhill), widening as it goes; across, the full height stands over the middle half
// of its width, so a runner inside sees two to three metres of ground rise or fall to either side.
void StampSpurOrReEntrant(Heightfield& heights, const Footprint& f, float signedHeight) {
    const bool raised = signedHeight > 0.0f;
    const SlopeForm form = ShapeSlopeForm(heights, f, std::fabs(signedHeight), raised);
    const float l = f.halfLength;
    const float length = static_cast<float>(form.depth.size());
    const float side = raised ? -1.0f : 1.0f;
    const float reach = length + f.halfWidth * 1.5f + 1.0f;
    const base::Vector2 r{reach, reach};
    const Heightfield::Range range = heights.SamplesIn(f.centre - r, f.centre + r);
    for (int j = range.jBegin; j < range.jEnd; ++j) {
        for (int i = range.iBegin; i < range.iEnd; ++i) {
            const base::Vector2 local = f.ToLocal(heights.SamplePosition(i, j));
            const float fromClosedEnd = local.x * side + l;
            const float depth = form.At(fromClosedEnd);
            if (depth <= 0.0f) {
                continue;
            }
            const float width = f.halfWidth * (0.85f + 0.5f * SmoothStep(0.0f, length, fromClosedEnd));
            const float across = std::fabs(local.y) / width;
            if (across < 1.0f) {
                heights.AddCellHeight(i, j, -side * depth * Plateau(across, 0.25f));
            }
        }
    }
}

void StampSaddle(Heightfield& heights, const Footprint& f, float topHeight) {
    const float topAt = 0.65f * f.halfLength;
    ForFootprint(heights, f, 1.0f, [&](int i, int j, base::Vector2 p) {
        const base::Vector2 local = f.ToLocal(p);
        const float u = std::fabs(local.x);
        if (u >= f.halfLength) {
            return;
        }
        // Rising from two fifths of the tops' height at the saddle point to the tops, then falling away beyond them.
        const float along =
            u < topAt ? 0.4f + 0.6f * SmoothStep(0.0f, topAt, u) : Bump((u - topAt) / (f.halfLength - topAt));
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
// slope away from it and towards the ends, the right side left as it was; so a bank rises from the ground at its foot.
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

// A cliff cut into the slope as a step: across a narrow band behind the axis the ground rises by the step's height,
// half of it raised above the slope behind the band and half cut below it in front, and both halves fade back into
// the slope over a long way, so the ground above runs on up the slope and the ground below runs on down it, not a
// raised block. Past the ends the step dies away and its band widens, so the ground there is a slope a runner walks.
void StampCliff(Heightfield& heights, const Footprint& f, float height) {
    // The cut below carries further than the rise above, so the foot does not stand in a trough.
    const float fadeBelow = 8.0f * height + 6.0f;
    const float fadeAbove = 4.0f * height + 6.0f;
    const float length = CliffReach(f.halfLength, height);
    const float reach = std::max(length, fadeBelow + cliffRiseBand + 8.0f) + 1.0f;
    const base::Vector2 r{reach, reach};
    const Heightfield::Range range = heights.SamplesIn(f.centre - r, f.centre + r);
    for (int j = range.jBegin; j < range.jEnd; ++j) {
        for (int i = range.iBegin; i < range.iEnd; ++i) {
            const base::Vector2 local = f.ToLocal(heights.SamplePosition(i, j));
            const float along = std::fabs(local.x);
            const float behind = -local.y;
            const float step = CliffStepAt(along, f.halfLength, height);
            if (step <= 0.0f) {
                continue;
            }
            const float band = CliffBandAt(along, f.halfLength, height);
            float share = SmoothStep(0.0f, band, behind) - 0.5f;
            if (behind < 0.0f) {
                share *= 1.0f - SmoothStep(0.0f, fadeBelow, -behind);
            } else if (behind > band) {
                share *= 1.0f - SmoothStep(band, band + fadeAbove, behind);
            }
            heights.AddCellHeight(i, j, step * share);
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

// A hollow with a level floor and walls a runner sees: the ground is first levelled around it, so that on a slope its
// downhill rim stands as high as the rest and the hollow holds its whole depth.
void StampDepression(Heightfield& heights, const Footprint& f, float depth) {
    Level(heights, f, heights.HeightAt(f.centre.x, f.centre.y), 0.7f, 1.5f);
    ForFootprint(heights, f, 1.0f, [&](int i, int j, base::Vector2 p) {
        const float q = f.NormalisedRadius(p);
        if (q < 1.0f) {
            heights.AddCellHeight(i, j, -depth * (1.0f - SmoothStep(0.4f, 1.0f, q)));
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

namespace {

// How far a cliff's step takes to die away at each end: long enough that the ground behind falls along the face no
// steeper than a runner walks.
float CliffTaper(float height) {
    return 4.0f * height;
}

// Where the step starts to die away: so that it has fallen to the least face at the mapped end where it can.
float CliffFullTo(float halfLength, float height) {
    return std::max(0.0f, halfLength - 0.7f * CliffTaper(height));
}

}  // namespace

float CliffReach(float halfLength, float height) {
    return CliffFullTo(halfLength, height) + CliffTaper(height);
}

float CliffStepAt(float along, float halfLength, float height) {
    const float from = CliffFullTo(halfLength, height);
    return height * (1.0f - SmoothStep(from, from + CliffTaper(height), std::fabs(along)));
}

float CliffBandAt(float along, float halfLength, float height) {
    const float step = CliffStepAt(along, halfLength, height);
    return cliffRiseBand + 8.0f * std::max(0.0f, 1.0f - step / cliffLeastFace);
}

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
            StampDepression(heights, f, feature.size);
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
            StampCliff(heights, f, feature.size);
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
