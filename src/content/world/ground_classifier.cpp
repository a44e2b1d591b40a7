/*
 * Builds the grid of ground classes by painting layers over one another, so where layers overlap
 * their order decides which class a cell keeps. A noise mosaic fills the whole grid, then come
 * outlined vegetation, feature patches, pond water, the cleared start views and finally rivers.
 * The layers bounded by a centre and a reach go through one helper that visits a box of cells, and
 * the shape test inside each visit makes the exact decision. Heights are only read, to find where
 * pond water stands.
 */
#include "content/world/ground_classifier.h"

#include <algorithm>

#include "base/noise.h"
#include "base/parallel_rows.h"
#include "content/world/corridor.h"
#include "content/world/feature_stamper.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

// Calls visit(i, j, centre) for the cells near centre, rows on several threads: visit may change only its own cell.
template <typename Visit>
void ForCellsNear(GroundGrid& ground, base::Vector2 centre, float reach, Visit visit) {
    const base::Vector2 o = ground.Origin();
    // Subtracting the origin gives a cell index directly, so cells are one metre wide. The cast
    // drops the fraction, and the extra cells on both sides make up for it: from origin 0, centre
    // 10.5 with reach 3 visits cells 6 to 14. The clamps keep the box inside the grid.
    const int iBegin = std::max(0, static_cast<int>(centre.x - reach - o.x) - 1);
    const int iEnd = std::min(ground.Width(), static_cast<int>(centre.x + reach - o.x) + 2);
    const int jBegin = std::max(0, static_cast<int>(centre.y - reach - o.y) - 1);
    const int jEnd = std::min(ground.Depth(), static_cast<int>(centre.y + reach - o.y) + 2);
    base::ForRows(jBegin, jEnd, iEnd - iBegin, [&](int j) {
        for (int i = iBegin; i < iEnd; ++i) {
            visit(i, j, ground.CellCentre(i, j));
        }
    });
}

// Writes every cell, so it has to run before the other layers.
void PaintMosaic(const MosaicDef& mosaic, uint32_t seed, GroundGrid& ground) {
    const base::FbmDef fbm{3, 1.0f / mosaic.wavelength, 2.0f, 0.5f};
    base::ForRows(0, ground.Depth(), ground.Width(), [&](int j) {
        for (int i = 0; i < ground.Width(); ++i) {
            const base::Vector2 p = ground.CellCentre(i, j);
            // World seed 2 with mosaic seed 1 gives 2 * 31 + 1 + 17 = 80, so changing either one
            // changes the noise seed.
            const float n = base::Fbm(p.x, p.y, seed * 31u + mosaic.seed + 17u, fbm);
            GroundClass cover = GroundClass::OpenForest;
            // The densest class is tested first, so the thresholds must rise from slow run to walk
            // to fight for each to get a band. With 0.1, 0.3 and 0.5, noise of 0.35 fails the
            // fight test and becomes walk.
            if (n > mosaic.fightAbove) {
                cover = GroundClass::Fight;
            } else if (n > mosaic.walkAbove) {
                cover = GroundClass::Walk;
            } else if (n > mosaic.slowRunAbove) {
                cover = GroundClass::SlowRun;
            }
            ground.SetCellClass(i, j, cover);
        }
    });
}

void PaintPolygon(const VegetationDef& vegetation, GroundGrid& ground) {
    // Fewer than three points enclose no area, and front() below needs at least one.
    if (vegetation.outline.size() < 3) {
        return;
    }
    base::Vector2 lo = vegetation.outline.front();
    base::Vector2 hi = lo;
    for (const base::Vector2 p : vegetation.outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const base::Vector2 centre = (lo + hi) * 0.5f;
    // Half the longer side makes a square that covers the whole outline: one 40 by 10 metres gets
    // a reach of 20. The polygon test rejects the surplus cells.
    const float reach = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f;
    ForCellsNear(ground, centre, reach, [&](int i, int j, base::Vector2 p) {
        if (PointInPolygon(vegetation.outline, p)) {
            ground.SetCellClass(i, j, vegetation.ground);
        }
    });
}

}  // namespace

GroundGrid ClassifyGround(const WorldDescription& description, const Heightfield& heights,
                          const std::vector<PlannedFeature>& features, const std::vector<Pond>& ponds,
                          const std::vector<Stream>& streams) {
    // Heights are sampled at cell corners, so 101 samples along a side bound 100 cells.
    GroundGrid ground(heights.Origin(), heights.Width() - 1, heights.Depth() - 1);
    PaintMosaic(description.mosaic, description.seed, ground);
    // Where outlines overlap, the later entry wins.
    for (const VegetationDef& vegetation : description.vegetation) {
        PaintPolygon(vegetation, ground);
    }
    // Clearings and thickets first, then marshes over them: wet ground stays wet whatever grows on it.
    std::vector<const PlannedFeature*> patches;
    for (const PlannedFeature& feature : features) {
        if (feature.symbol == Symbol::Clearing || feature.symbol == Symbol::Thicket) {
            patches.push_back(&feature);
        }
    }
    for (const PlannedFeature& feature : features) {
        if (feature.symbol == Symbol::Marsh) {
            patches.push_back(&feature);
        }
    }
    for (const PlannedFeature* patchFeature : patches) {
        const PlannedFeature& feature = *patchFeature;
        GroundClass patch = GroundClass::OpenForest;
        float reach = 1.0f;
        switch (feature.symbol) {
            case Symbol::Clearing:
                // The lowest seed bit picks the kind, so seed 7 gives open land and seed 6 rough
                // open, the same on every run.
                patch = (feature.seed & 1u) != 0u ? GroundClass::OpenLand : GroundClass::RoughOpen;
                break;
            case Symbol::Thicket:
                patch = GroundClass::Fight;
                break;
            case Symbol::Marsh:
                patch = GroundClass::Marsh;
                reach = marshReach;
                break;
            default:
                // Moves on to the next patch, not just out of the switch, so a symbol without a
                // class paints nothing.
                continue;
        }
        // Noise can push the ragged edge outside the ellipse: a wobble of -1 scales the radius by
        // 0.78, so the edge lies at about 1.28 times the outline, just within 1.3. A larger
        // marshReach would need a larger box.
        ForCellsNear(ground, feature.footprint.centre, feature.footprint.BoundingRadius() * 1.3f,
                     [&](int i, int j, base::Vector2 p) {
                         // The marsh stamper uses the same function and seed, so the class follows
                         // the edge of the lowered ground.
                         if (RaggedRadius(feature.footprint, p, feature.seed) <= reach) {
                             ground.SetCellClass(i, j, patch);
                         }
                     });
    }
    for (const Pond& pond : ponds) {
        Footprint water;
        water.centre = pond.centre;
        water.axis = pond.axis;
        water.halfLength = pond.halfLength * pondWaterReach;
        water.halfWidth = pond.halfWidth * pondWaterReach;
        ForCellsNear(ground, water.centre, water.BoundingRadius(), [&](int i, int j, base::Vector2 p) {
            // The height test draws the shoreline, while the widened ellipse keeps low ground
            // elsewhere from turning into water.
            if (water.Contains(p) && heights.HeightAt(p.x, p.y) < pond.level) {
                ground.SetCellClass(i, j, GroundClass::Water);
            }
        });
    }
    // Undergrowth gives way to runnable forest where a course's runner first looks out.
    for (const StartView& view : description.startViews) {
        const base::Vector2 end = StartViewEnd(view);
        // The box is centred on the middle of the view line and reaches half its length plus the
        // clearance, which covers the rounded ends too.
        ForCellsNear(ground, (view.runner + end) * 0.5f, (end - view.runner).Magnitude() * 0.5f + startViewClearance,
                     [&](int i, int j, base::Vector2 p) {
                         const GroundClass cell = ground.CellClass(i, j);
                         const bool undergrowth =
                             cell == GroundClass::SlowRun || cell == GroundClass::Walk || cell == GroundClass::Fight;
                         // Only the three undergrowth classes change, so marsh, open ground and
                         // water within the view stay as painted.
                         if (undergrowth && DistanceToSegment(p, view.runner, end) <= startViewClearance) {
                             ground.SetCellClass(i, j, GroundClass::OpenForest);
                         }
                     });
    }
    const GridGeometry cells{ground.Origin(), ground.Width(), ground.Depth(), 0.5f};
    for (const Stream& stream : streams) {
        if (!stream.isRiver) {
            continue;
        }
        std::vector<base::Vector2> line;
        for (const base::Vector3& p : stream.points) {
            // The ground plane is x and z in the stream's points, so their height is dropped.
            line.push_back({p.x, p.z});
        }
        // Corridor is given half the width. Painting rivers last lets their water replace whatever
        // class lies beneath, while streams that are not rivers leave the grid unchanged.
        for (const CorridorPoint& c : Corridor(line, stream.width * 0.5f, cells)) {
            ground.SetCellClass(c.i, c.j, GroundClass::Water);
        }
    }
    return ground;
}

}  // namespace kite::content
