/*
 * Turns a world description into a grid of ground heights. BuildBaseRelief first writes plane,
 * anchor trend and noise into each sample, then lays domes and ridges over that, and lets the
 * valleys cut into the sum last. Shapes marked to join gather in a separate grid held by Layers
 * and reach the heights in one pass. Rows within a step run in parallel, but steps and shapes
 * follow one another, so each valley sees what the earlier ones left.
 */
#include "content/world/relief_builder.h"

#include <algorithm>

#include "base/noise.h"
#include "base/parallel_rows.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

// Calls visit(i, j, position) for every sample inside the box, rows on several threads: visit may change only its
// own sample.
template <typename Visit>
void ForSamples(Heightfield& heights, base::Vector2 lo, base::Vector2 hi, Visit visit) {
    const Heightfield::Range range = heights.SamplesIn(lo, hi);
    base::ForRows(range.jBegin, range.jEnd, range.iEnd - range.iBegin, [&](int j) {
        for (int i = range.iBegin; i < range.iEnd; ++i) {
            visit(i, j, heights.SamplePosition(i, j));
        }
    });
}

// The box starts inside out so that the first point sets both corners. An empty list would leave
// it that way, which is why both callers return early on one. A profile's z becomes the box's y.
void ProfileBox(const std::vector<ProfilePointDef>& points, float reach, base::Vector2& lo, base::Vector2& hi) {
    lo = {1e30f, 1e30f};
    hi = {-1e30f, -1e30f};
    for (const ProfilePointDef& p : points) {
        lo = {std::min(lo.x, p.x - reach), std::min(lo.y, p.z - reach)};
        hi = {std::max(hi.x, p.x + reach), std::max(hi.y, p.z + reach)};
    }
}

// The higher of a and b with the crease where they meet rounded over up to `round` metres. The rounding shrinks
// with the lower of the two, so a shape joining bare ground (0) ends exactly at its outline.
float SmoothMax(float a, float b, float round) {
    // When either height is 0 or less, r is 0 and the plain maximum comes back: the first shape to
    // reach a slot is stored unrounded, and a negative one leaves it at 0.
    const float r = std::min(round, std::max(0.0f, std::min(a, b)));
    if (!(r > 0.0f)) {
        return std::max(a, b);
    }
    // Equal heights give t = 0.5, where the last term adds its most, r / 4. For 4 and 3 with r =
    // 2, t is 0.25 and the result 4 - 0.25 + 0.375 = 4.125. Once they differ by r or more, t
    // clamps and the higher one is returned alone.
    const float t = std::clamp(0.5f + 0.5f * (b - a) / r, 0.0f, 1.0f);
    return a + (b - a) * t + r * t * (1.0f - t);
}

constexpr float joinRounding = 2.0f;

// Adds a shape's value at a sample, or joins it to the union of joining shapes.
class Layers {
public:
    explicit Layers(const Heightfield& heights) : width_(heights.Width()), joined_(heights.Heights().size(), 0.0f) {}

    void Put(Heightfield& heights, int i, int j, float value, bool join) {
        // Shapes that do not join pile up: 4 and 3 make 7 here, where joined ones make 4.125.
        if (!join) {
            heights.AddCellHeight(i, j, value);
            return;
        }
        float& slot = joined_[static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)];
        slot = SmoothMax(slot, value, joinRounding);
    }

    void AddJoined(Heightfield& heights) const {
        base::ForRows(0, heights.Depth(), heights.Width(), [&](int j) {
            for (int i = 0; i < heights.Width(); ++i) {
                heights.AddCellHeight(
                    i, j, joined_[static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)]);
            }
        });
    }

private:
    int width_ = 0;
    std::vector<float> joined_;
};

void AddDome(Heightfield& heights, Layers& layers, const DomeDef& dome) {
    Footprint footprint;
    footprint.centre = dome.centre;
    footprint.axis = HeadingDirection(dome.headingDegrees);
    footprint.halfLength = dome.halfLength;
    footprint.halfWidth = dome.halfWidth;
    const float reach = footprint.BoundingRadius();
    const base::Vector2 r{reach, reach};
    // Plateau asserts a level share below 1, and the cap keeps some flank for the dome to fall
    // over.
    const float flat = std::clamp(dome.flat, 0.0f, 0.95f);
    ForSamples(heights, dome.centre - r, dome.centre + r, [&](int i, int j, base::Vector2 p) {
        const float q = footprint.NormalisedRadius(p);
        if (q < 1.0f) {
            layers.Put(heights, i, j, dome.height * (flat > 0.0f ? Plateau(q, flat) : Bump(q)), dome.join);
        }
    });
}

void AddRidge(Heightfield& heights, Layers& layers, const RidgeDef& ridge) {
    if (ridge.crest.empty() || !(ridge.halfWidth > 0.0f)) {
        return;
    }
    base::Vector2 lo;
    base::Vector2 hi;
    ProfileBox(ridge.crest, ridge.halfWidth, lo, hi);
    ForSamples(heights, lo, hi, [&](int i, int j, base::Vector2 p) {
        // The height comes from the nearest crest point, so it varies along the ridge and falls
        // away in a half circle beyond each end.
        const ProfilePoint nearest = NearestOnProfile(ridge.crest, p);
        if (nearest.distance < ridge.halfWidth) {
            layers.Put(heights, i, j, nearest.value * Bump(nearest.distance / ridge.halfWidth), ridge.join);
        }
    });
}

void CutValley(Heightfield& heights, const ValleyDef& valley) {
    if (valley.floor.empty()) {
        return;
    }
    const float reach = valley.floorHalfWidth + valley.slopeWidth;
    base::Vector2 lo;
    base::Vector2 hi;
    ProfileBox(valley.floor, reach, lo, hi);
    ForSamples(heights, lo, hi, [&](int i, int j, base::Vector2 p) {
        const ProfilePoint nearest = NearestOnProfile(valley.floor, p);
        if (nearest.distance >= reach) {
            return;
        }
        const float h = heights.CellHeight(i, j);
        // Ground at or below the floor is kept, so a valley never raises anything.
        if (h <= nearest.value) {
            return;
        }
        // 0 over the level floor and 1 at the reach, so the cut meets the ground without a step.
        // With a floor half-width of 7 and a slope of 38, a sample 26 out has rise 0.5: ground at
        // 20 over a floor at 12 becomes 16.
        const float rise = SmoothStep(valley.floorHalfWidth, reach, nearest.distance);
        heights.SetCellHeight(i, j, nearest.value + (h - nearest.value) * rise);
    });
}

// The heights the catalogue positions want, blended by inverse squared distance softened by `smoothing` metres: a
// smooth surface through roughly those heights, and their mean far from all of them.
float AnchorTrend(const std::vector<CatalogueAnchor>& anchors, base::Vector2 p, float smoothing) {
    float weighted = 0.0f;
    float weights = 0.0f;
    for (const CatalogueAnchor& anchor : anchors) {
        const base::Vector2 d = base::Vector2(anchor.position.x, anchor.position.z) - p;
        // Smoothing must not be 0, or a sample exactly on an anchor would divide by zero;
        // BuildBaseRelief calls this only with a value above 0. At 70, an anchor right here weighs
        // 1/4900 and one 70 metres away half that.
        const float w = 1.0f / (d.SqrMagnitude() + smoothing * smoothing);
        weighted += w * (anchor.position.y - 0.75f);
        weights += w;
    }
    return weights > 0.0f ? weighted / weights : 0.0f;
}

}  // namespace

ProfilePoint NearestOnProfile(const std::vector<ProfilePointDef>& points, base::Vector2 p) {
    // What an empty list returns: a huge distance and the value 0.
    ProfilePoint best{1e30f, points.empty() ? 0.0f : points.front().value};
    for (size_t s = 0; s < points.size(); ++s) {
        const base::Vector2 a{points[s].x, points[s].z};
        if (s + 1 == points.size()) {
            if (points.size() == 1) {
                best = {(p - a).Magnitude(), points[s].value};
            }
            break;
        }
        const base::Vector2 b{points[s + 1].x, points[s + 1].z};
        const base::Vector2 ab = b - a;
        const SegmentPoint nearest = NearestOnSegment(p, a, ab, ab.SqrMagnitude());
        if (nearest.distance < best.distance) {
            best = {nearest.distance, points[s].value + (points[s + 1].value - points[s].value) * nearest.t};
        }
    }
    return best;
}

Heightfield BuildBaseRelief(const WorldDescription& description) {
    Heightfield heights(description.origin, std::max(2, description.width), std::max(2, description.depth),
                        description.baseHeight);
    const bool trend = description.anchorTrend > 0.0f && !description.anchors.empty();
    base::ForRows(0, heights.Depth(), heights.Width(), [&](int j) {
        for (int i = 0; i < heights.Width(); ++i) {
            const base::Vector2 p = heights.SamplePosition(i, j);
            float h = description.baseHeight + base::Vector2::Dot(description.slope, p - description.slopeOrigin);
            if (trend) {
                h += AnchorTrend(description.anchors, p, description.anchorTrend);
            }
            for (const NoiseDef& noise : description.noise) {
                const base::FbmDef fbm{noise.octaves, 1.0f / noise.wavelength, 2.0f, noise.gain};
                // The world's seed is spread by a factor before the layer's own is added, so
                // layers with different seeds differ within a world: seed 404 with layer 1 gives
                // 3199277.
                h += noise.amplitude * base::Fbm(p.x, p.y, description.seed * 7919u + noise.seed, fbm);
            }
            heights.SetCellHeight(i, j, h);
        }
    });
    Layers layers(heights);
    for (const DomeDef& dome : description.domes) {
        AddDome(heights, layers, dome);
    }
    for (const RidgeDef& ridge : description.ridges) {
        AddRidge(heights, layers, ridge);
    }
    // Joined shapes reach the heights only here, so every dome and ridge must be in first. It must
    // also precede the valleys, or the hills would be added on top of finished cuts and fill them.
    layers.AddJoined(heights);
    for (const ValleyDef& valley : description.valleys) {
        CutValley(heights, valley);
    }
    return heights;
}

}  // namespace kite::content
