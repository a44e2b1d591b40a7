/*
 * Turns catalogue anchors into height bands and bends the ground until it lies inside them.
 * MergeAnchors goes first and joins anchors that share a spot, so that one target stands for them.
 * CorrectHeights then works from wide radii to narrow ones: it measures how far each target misses
 * on the current ground, spreads the misses as weighted bumps and measures again. It stops early
 * at a radius once no target misses, and otherwise after a fixed number of passes.
 */
#include "content/world/height_corrector.h"

#include <algorithm>
#include <cmath>

#include "base/parallel_rows.h"

namespace kite::content {

namespace {

// Wide to narrow: the widest carries a map's trend, the narrowest settles neighbours a few metres apart.
constexpr float radii[] = {72.0f, 44.0f, 26.0f, 15.0f, 8.0f, 4.5f, 2.5f};
constexpr int iterationsPerRadius = 14;
// Aim inside the band rather than on its edges, so rounding and the slope between a constraint's anchors never
// carry the ground out of it.
constexpr float bandMargin = 0.2f;

// Weight of a bump at a squared distance: 1 at the centre, falling smoothly to 0 at the radius and
// beyond. At half the radius it is 0.75 cubed, about 0.42. Working on squares avoids a root for
// each sample.
float Kernel(float distanceSquared, float radiusSquared) {
    const float t = 1.0f - distanceSquared / radiusSquared;
    return t > 0.0f ? t * t * t : 0.0f;
}

struct Target {
    base::Vector2 position;
    float lo = 0.0f;
    float hi = 0.0f;
};

// Signed change that would bring the ground to the nearer edge of the target's band: positive
// raises, negative lowers. Inside the band it is exactly zero, which CorrectHeights relies on to
// know when to stop.
float Residual(const Target& target, const Heightfield& heights) {
    const float h = heights.HeightAt(target.position.x, target.position.y);
    if (h < target.lo) {
        return target.lo - h;
    }
    if (h > target.hi) {
        return target.hi - h;
    }
    return 0.0f;
}

}  // namespace

std::vector<HeightConstraint> MergeAnchors(const std::vector<CatalogueAnchor>& anchors,
                                           std::vector<WorldProblem>& problems) {
    std::vector<HeightConstraint> constraints;
    for (const CatalogueAnchor& anchor : anchors) {
        const base::Vector2 p{anchor.position.x, anchor.position.z};
        const float lowest = anchor.position.y - anchorGroundDepth;
        const float highest = anchor.position.y;
        // The first constraint within a metre wins, and it keeps the position of the anchor that
        // opened it, so the result depends on the order of the anchors.
        auto same = std::find_if(constraints.begin(), constraints.end(),
                                 [&](const HeightConstraint& c) { return (c.position - p).SqrMagnitude() <= 1.0f; });
        if (same == constraints.end()) {
            constraints.push_back({anchor.name, p, lowest, highest});
            continue;
        }
        const float lo = std::max(same->lowest, lowest);
        const float hi = std::min(same->highest, highest);
        // Bands that only touch still merge. After an anchor at height 10 (8.5 to 10), one at 11
        // narrows the band to 9.5 to 10, while one at 12 would need at least 10.5: it is reported
        // and left out, and the constraint stays as it was.
        if (lo > hi) {
            problems.push_back({"anchor '" + anchor.name + "'", p,
                                "needs its ground where '" + same->names + "' a metre away cannot have it"});
            continue;
        }
        same->names += ", " + anchor.name;
        same->lowest = lo;
        same->highest = hi;
    }
    return constraints;
}

void CorrectHeights(const std::vector<HeightConstraint>& constraints, Heightfield& heights) {
    if (constraints.empty()) {
        return;
    }
    std::vector<Target> targets;
    targets.reserve(constraints.size());
    for (const HeightConstraint& c : constraints) {
        // A quarter of the band at most, so a narrow merged band never turns inside out: a 1.5 m
        // band loses 0.2 m at each edge, a 0.4 m band 0.1 m, and a band of no height keeps its
        // single value.
        const float margin = std::min(bandMargin, (c.highest - c.lowest) * 0.25f);
        targets.push_back({c.position, c.lowest + margin, c.highest - margin});
    }
    const size_t cellCount = static_cast<size_t>(heights.Width()) * static_cast<size_t>(heights.Depth());
    // Both buffers must be all zero when a pass begins; the second loop of each pass clears the
    // samples that the first one touched.
    std::vector<float> weighted(cellCount, 0.0f);
    std::vector<float> weights(cellCount, 0.0f);
    std::vector<float> residuals(targets.size(), 0.0f);
    const int width = heights.Width();
    for (const float radius : radii) {
        const float radiusSquared = radius * radius;
        const base::Vector2 reach{radius, radius};
        for (int iteration = 0; iteration < iterationsPerRadius; ++iteration) {
            bool anyResidual = false;
            for (size_t t = 0; t < targets.size(); ++t) {
                // All misses are taken before any height changes, so every target in a pass is
                // judged on the same ground.
                residuals[t] = Residual(targets[t], heights);
                anyResidual = anyResidual || residuals[t] != 0.0f;
            }
            if (!anyResidual) {
                break;
            }
            // Every constraint weighs in, satisfied ones with a correction of zero: neighbours then share one
            // correction instead of pushing each other out of their bands. Each run of rows takes the constraints in
            // the same order, so every cell sums them in the same order on any number of threads.
            const long long cells =
                static_cast<long long>(targets.size()) * static_cast<long long>(radius * radius * 4.0f);
            // A run writes only rows from rowBegin up to rowEnd, in the heights and in both
            // buffers, and reads the residuals without changing them. Keep height lookups out of
            // here: HeightAt also reads the next row, which may belong to another run.
            base::ForRowRuns(0, heights.Depth(), cells, [&](int rowBegin, int rowEnd) {
                for (size_t t = 0; t < targets.size(); ++t) {
                    const base::Vector2 p = targets[t].position;
                    const Heightfield::Range range = heights.SamplesIn(p - reach, p + reach);
                    for (int j = std::max(range.jBegin, rowBegin); j < std::min(range.jEnd, rowEnd); ++j) {
                        for (int i = range.iBegin; i < range.iEnd; ++i) {
                            const float k = Kernel((heights.SamplePosition(i, j) - p).SqrMagnitude(), radiusSquared);
                            const size_t index =
                                static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i);
                            weighted[index] += k * residuals[t];
                            weights[index] += k;
                        }
                    }
                }
                for (size_t t = 0; t < targets.size(); ++t) {
                    const base::Vector2 p = targets[t].position;
                    const Heightfield::Range range = heights.SamplesIn(p - reach, p + reach);
                    for (int j = std::max(range.jBegin, rowBegin); j < std::min(range.jEnd, rowEnd); ++j) {
                        for (int i = range.iBegin; i < range.iEnd; ++i) {
                            const size_t index =
                                static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i);
                            // Samples under several bumps come up once for each target. Clearing
                            // the weight after the first visit keeps the correction from being
                            // added twice.
                            if (weights[index] > 0.0f) {
                                // Where weights sum to more than 1 this is an average: two targets
                                // of weight 1 missing by 0.6 and 0 give 0.3. Below 1 the sum is
                                // used as it is, so a lone bump still fades to nothing at its rim.
                                heights.AddCellHeight(i, j, weighted[index] / std::max(1.0f, weights[index]));
                                weighted[index] = 0.0f;
                                weights[index] = 0.0f;
                            }
                        }
                    }
                }
            });
        }
    }
}

}  // namespace kite::content
