/*
 * Turns a world description into a list of sized, turned and named features without touching the
 * caller's ground. The constructor stamps the hand-placed hills into a private copy of the relief,
 * which Slope reads whenever an axis or a slope limit depends on the ground. Plan converts the
 * hand-placed features first, then runs the scatters in turn, whose random candidates must pass
 * the slope limits and FitsScatter, and last drops scattered features that intrude on a control's
 * circle. Accepted scattered hills are stamped into the copy too, so the order of scatters matters
 * and a second Plan call would start from changed ground.
 */
#include "content/world/feature_planner.h"

#include <algorithm>
#include <cmath>

#include "base/noise.h"
#include "base/rng.h"
#include "content/map/map_style.h"
#include "content/world/feature_sizes.h"
#include "content/world/feature_stamper.h"
#include "content/world/track_builder.h"

namespace kite::content {

namespace {

// Scattered features keep at least this much ground between their outlines, so each keeps its own shape.
constexpr float featureGap = 6.0f;
// And this far from catalogue positions, whose own features are placed by hand.
constexpr float anchorGap = 10.0f;
// A control's circle on the map, in metres of ground: it must show one feature of the control's kind.
constexpr float controlCircleRadius =
    static_cast<float>(map_style::controlCircleDiameter) * 0.5f * map_style::metresPerMillimetre;
// Each scatter draws up to this many candidate spots, however many features it asks for, so asking for fewer
// places the same first ones. Features that need a slope find fewer spots that suit them, and get more tries.
constexpr int attempts = 1500;
constexpr int slopeAttempts = 4000;

// Groups decide which features must keep apart in FitsScatter. A hill clashes only with another
// hill, so other features may lie on it; ponds and marshes count as Solid and get extra tests
// there.
enum class Group { Hill, Vegetation, Solid };

Group GroupOf(Symbol symbol) {
    switch (symbol) {
        case Symbol::Hill:
            return Group::Hill;
        // A marsh levels the ground it lies on, so it keeps clear of other landforms like they do of each other.
        case Symbol::Clearing:
        case Symbol::Thicket:
            return Group::Vegetation;
        default:
            return Group::Solid;
    }
}

bool IsVegetation(Symbol symbol) {
    return GroupOf(symbol) == Group::Vegetation;
}

float Middle(float lo, float hi) {
    return lo + (hi - lo) * 0.5f;
}

// Spurs and re-entrants go only where the ground falls along their whole length enough to hold a metre-high form
// within their own length; their stamps then fade them out further down or up the slope to reach their full height.
bool SlopeHoldsForm(float slope, float halfLength) {
    // A half-length of 20 m needs a fall of at least 0.078 per metre, one of 14 m about 0.112.
    return 0.64f * slope * halfLength >= 1.0f;
}

}  // namespace

// The description is held by reference and must outlive the planner, while the relief is copied.
// Hills take no axis from the slope, so FromDef can run here before all of them are stamped.
FeaturePlanner::FeaturePlanner(const WorldDescription& description, const Heightfield& relief)
    : description_(description), relief_(relief) {
    for (const FeatureDef& def : description.features) {
        if (def.symbol == Symbol::Hill) {
            StampFeature(FromDef(def), relief_);
        }
    }
}

base::Vector2 FeaturePlanner::Slope(base::Vector2 p) const {
    constexpr float reach = 5.0f;
    // Central differences over 10 m: heights of 4 m ahead and 3 m behind give 0.1. The vector
    // points uphill.
    return {(relief_.HeightAt(p.x + reach, p.y) - relief_.HeightAt(p.x - reach, p.y)) / (2.0f * reach),
            (relief_.HeightAt(p.x, p.y + reach) - relief_.HeightAt(p.x, p.y - reach)) / (2.0f * reach)};
}

base::Vector2 FeaturePlanner::AxisFromSlope(Symbol symbol, base::Vector2 p) const {
    const base::Vector2 gradient = Slope(p);
    if (gradient.SqrMagnitude() < 1e-8f) {
        return {0.0f, 1.0f};
    }
    const base::Vector2 downhill = (-gradient).Normalized();
    if (RunsAlongContour(symbol)) {
        // The axis whose right-hand side is downhill.
        return {-downhill.y, downhill.x};
    }
    return downhill;
}

bool FeaturePlanner::InsideEdge(base::Vector2 p, float margin) const {
    const std::vector<base::Vector2>& edge = description_.edge;
    // With fewer than three corners there is no area, so nothing counts as inside: hand-placed
    // features are all reported and scatters place nothing.
    if (edge.size() < 3 || !PointInPolygon(edge, p)) {
        return false;
    }
    for (size_t i = 0; i < edge.size(); ++i) {
        if (DistanceToSegment(p, edge[i], edge[(i + 1) % edge.size()]) < margin) {
            return false;
        }
    }
    return true;
}

// Fills each size left at 0 with the middle of the plausible range: a hill gets a half-length of
// 47.5 m and a size of 7 m.
PlannedFeature FeaturePlanner::FromDef(const FeatureDef& def) const {
    const FeatureSize& range = PlausibleSize(def.symbol);
    PlannedFeature feature;
    feature.symbol = def.symbol;
    feature.footprint.centre = def.position;
    feature.footprint.halfLength =
        def.halfLength > 0.0f ? def.halfLength : Middle(range.halfLengthMin, range.halfLengthMax);
    if (def.halfWidth > 0.0f) {
        feature.footprint.halfWidth = def.halfWidth;
    } else if (range.round) {
        // For round kinds the width range is a share of the length, so a hill's 47.5 m is
        // multiplied by 0.8 to give 38 m; for the other kinds it is in metres.
        feature.footprint.halfWidth = feature.footprint.halfLength * Middle(range.halfWidthMin, range.halfWidthMax);
    } else {
        feature.footprint.halfWidth = Middle(range.halfWidthMin, range.halfWidthMax);
    }
    feature.size = def.size > 0.0f ? def.size : Middle(range.sizeMin, range.sizeMax);
    // An explicit heading wins, 0 included. Without one, kinds that do not follow the slope keep
    // the footprint's default axis.
    if (def.headingDegrees.has_value()) {
        feature.footprint.axis = HeadingDirection(*def.headingDegrees);
    } else if (IsSlopeFeature(def.symbol)) {
        feature.footprint.axis = AxisFromSlope(def.symbol, def.position);
    }
    // The seed depends on place, world and symbol and not on the feature's index, so reordering
    // the description keeps its details. Positions count in sixteenths of a metre.
    feature.seed = base::Hash2(static_cast<int>(def.position.x * 16.0f), static_cast<int>(def.position.y * 16.0f),
                               description_.seed + static_cast<uint32_t>(def.symbol));
    return feature;
}

std::vector<PlannedFeature> FeaturePlanner::Plan(FeatureNamer& namer, std::vector<WorldProblem>& problems,
                                                 base::Log* log) {
    std::vector<PlannedFeature> planned;
    const base::Vector2 worldLo = relief_.Origin();
    const base::Vector2 worldHi = relief_.FarCorner();
    for (const FeatureDef& def : description_.features) {
        PlannedFeature feature = FromDef(def);
        feature.name = namer.Next(def.symbol);
        const Footprint& f = feature.footprint;
        const base::Vector2 right = RightOf(f.axis);
        const base::Vector2 extremes[] = {f.centre, f.centre + f.axis * f.halfLength, f.centre - f.axis * f.halfLength,
                                          f.centre + right * f.halfWidth, f.centre - right * f.halfWidth};
        bool onMap = true;
        for (const base::Vector2 p : extremes) {
            const bool inWorld = p.x >= worldLo.x && p.y >= worldLo.y && p.x <= worldHi.x && p.y <= worldHi.y;
            onMap = onMap && inWorld && InsideEdge(p, 0.0f);
        }
        if (!onMap) {
            // Reported but still planned, and already named, so the features after it keep their
            // numbers.
            problems.push_back({feature.name, f.centre, "lies off the map, outside the mapped area"});
        }
        planned.push_back(std::move(feature));
    }
    const size_t byHand = planned.size();
    for (const ScatterDef& scatter : description_.scatters) {
        Scatter(scatter, planned, namer, log);
    }
    LeaveCirclesTheirOwnFeature(planned, byHand);
    return planned;
}

// Scattered features are drawn before they are measured against the controls' circles, and dropping one afterwards
// keeps every other feature, and its name, as it was.
void FeaturePlanner::LeaveCirclesTheirOwnFeature(std::vector<PlannedFeature>& planned, size_t byHand) const {
    const auto inACircleOfItsKind = [&](const PlannedFeature& feature) {
        return std::any_of(description_.anchors.begin(), description_.anchors.end(), [&](const CatalogueAnchor& a) {
            // The margin grows the outline by the circle's radius, so a feature counts as soon as
            // its edge reaches into the circle around the position. The finish asks for no
            // feature.
            return a.symbol != Symbol::Finish && FeatureSymbolOf(a.symbol) == feature.symbol &&
                   feature.footprint.Contains({a.position.x, a.position.z}, controlCircleRadius);
        });
    };
    // A dropped feature is not replaced, and its number is left as a gap.
    planned.erase(
        std::remove_if(planned.begin() + static_cast<std::ptrdiff_t>(byHand), planned.end(), inACircleOfItsKind),
        planned.end());
}

bool FeaturePlanner::FitsScatter(const PlannedFeature& candidate, const ScatterDef& scatter,
                                 const std::vector<PlannedFeature>& planned) const {
    const Footprint& f = candidate.footprint;
    const float radius = f.BoundingRadius();
    const Group group = GroupOf(candidate.symbol);
    if (!InsideEdge(f.centre, radius + 6.0f)) {
        return false;
    }
    for (const PlannedFeature& other : planned) {
        const Group otherGroup = GroupOf(other.symbol);
        // Landforms keep apart, vegetation patches keep apart, and neither lies in water or marsh.
        const bool wet = other.symbol == Symbol::Pond || other.symbol == Symbol::Marsh;
        const bool candidateWet = candidate.symbol == Symbol::Pond || candidate.symbol == Symbol::Marsh;
        // A thicket may cover a boulder or a hill but not a pond, whichever of the two was placed
        // first; two thickets, or a knoll and a cliff, must keep apart.
        const bool clash =
            group == otherGroup || (group != Group::Hill && wet) || (candidateWet && otherGroup != Group::Hill);
        if (!clash) {
            continue;
        }
        // Bounding circles are compared: radii of 10 and 12 m keep the centres at least 28 m
        // apart.
        const float reach = radius + other.footprint.BoundingRadius() + featureGap;
        if ((other.footprint.centre - f.centre).SqrMagnitude() < reach * reach) {
            return false;
        }
    }
    for (const CatalogueAnchor& anchor : description_.anchors) {
        const base::Vector2 p{anchor.position.x, anchor.position.z};
        if ((p - f.centre).Magnitude() < radius + anchorGap) {
            return false;
        }
    }
    float nearestTrack = 1e9f;
    for (const TrackDef& track : description_.tracks) {
        if (track.points.empty()) {
            continue;
        }
        // Measured from the track's side, so it is negative on the track itself.
        const float distance = NearestOnPolyline(track.points, f.centre).distance - 0.5f * TrackWidth(track.kind);
        nearestTrack = std::min(nearestTrack, distance);
        if (!IsVegetation(candidate.symbol) && distance < radius + 2.0f) {
            return false;
        }
    }
    // With nearTracks at 15, a radius of 10 m allows a centre up to 25 m from the track's side.
    // Without any track the distance stays at 1e9 and every candidate fails.
    if (scatter.nearTracks > 0.0f && nearestTrack > scatter.nearTracks + radius) {
        return false;
    }
    for (const LakeDef& lake : description_.lakes) {
        Footprint shore;
        shore.centre = lake.centre;
        shore.axis = HeadingDirection(lake.headingDegrees);
        shore.halfLength = lake.halfLength * 1.3f;
        shore.halfWidth = lake.halfWidth * 1.3f;
        if (shore.Contains(f.centre, radius + 4.0f)) {
            return false;
        }
    }
    for (const StreamDef& stream : description_.streams) {
        if (stream.points.empty()) {
            continue;
        }
        // Vegetation may reach over a stream as long as its centre is off the water. A landform of
        // radius 10 m beside a stream 2 m wide with a bank width of 1.5 m keeps 15.5 m.
        const float keep = IsVegetation(candidate.symbol) ? stream.width * 0.5f
                                                          : radius + stream.width * 0.5f + stream.bankWidth + 3.0f;
        if (NearestOnPolyline(stream.points, f.centre).distance < keep) {
            return false;
        }
    }
    for (const BuildingDef& building : description_.buildings) {
        // The longer half side stands for the building at every heading.
        const float reach = radius + std::max(building.halfLength, building.halfWidth) + 6.0f;
        if ((building.centre - f.centre).Magnitude() < reach) {
            return false;
        }
    }
    for (const FenceDef& fence : description_.fences) {
        if (!fence.points.empty() && NearestOnPolyline(fence.points, f.centre).distance < radius + 2.0f) {
            return false;
        }
    }
    return true;
}

void FeaturePlanner::Scatter(const ScatterDef& scatter, std::vector<PlannedFeature>& planned, FeatureNamer& namer,
                             base::Log* log) {
    const FeatureSize& range = PlausibleSize(scatter.symbol);
    // Each scatter has its own random sequence, so editing one does not shift another's draws. Two
    // scatters of one symbol over the same area need different seeds, or they draw the same spots.
    base::Rng rng(static_cast<uint64_t>(description_.seed) * 0x9E3779B97F4A7C15ull +
                  static_cast<uint64_t>(scatter.seed) * 0xBF58476D1CE4E5B9ull + static_cast<uint64_t>(scatter.symbol));
    int placed = 0;
    const int tries = scatter.minSlope > 0.0f ? slopeAttempts : attempts;
    for (int attempt = 0; attempt < tries && placed < scatter.count; ++attempt) {
        PlannedFeature candidate;
        candidate.symbol = scatter.symbol;
        Footprint& f = candidate.footprint;
        f.centre = {rng.Range(scatter.areaMin.x, scatter.areaMax.x), rng.Range(scatter.areaMin.y, scatter.areaMax.y)};
        f.halfLength = rng.Range(range.halfLengthMin, range.halfLengthMax);
        const float width = rng.Range(range.halfWidthMin, range.halfWidthMax);
        f.halfWidth = range.round ? f.halfLength * width : width;
        candidate.size = rng.Range(range.sizeMin, range.sizeMax);
        candidate.seed = rng.NextU32();
        // Drawn even when unused: all draws of an attempt come before its tests, so a rejection
        // leaves the later attempts' draws unchanged.
        const float headingDraw = rng.Range(0.0f, 360.0f);
        const float slope = Slope(f.centre).Magnitude();
        if (slope < scatter.minSlope || slope > scatter.maxSlope) {
            continue;
        }
        if (IsSlopeFeature(scatter.symbol)) {
            f.axis = AxisFromSlope(scatter.symbol, f.centre);
        } else if (!range.round || f.halfWidth < f.halfLength) {
            f.axis = HeadingDirection(headingDraw);
        }
        if (scatter.symbol == Symbol::Spur || scatter.symbol == Symbol::ReEntrant) {
            // Both ends must lie on the same slope, falling along the axis: not on flat ground, where the tip would
            // stand out, nor beyond a top, where the root would.
            const float tipFall = -base::Vector2::Dot(Slope(f.centre + f.axis * (f.halfLength * 0.6f)), f.axis);
            // The gradient points uphill, so the negated product is positive where the ground
            // falls along the axis.
            const float rootFall = -base::Vector2::Dot(Slope(f.centre - f.axis * (f.halfLength * 0.6f)), f.axis);
            // The weaker end decides, and an end where the ground rises along the axis gives a
            // negative fall and fails.
            if (!SlopeHoldsForm(std::min(tipFall, rootFall), f.halfLength)) {
                continue;
            }
        }
        if (!FitsScatter(candidate, scatter, planned)) {
            continue;
        }
        // Named only once accepted, so rejected candidates use up no numbers.
        candidate.name = namer.Next(scatter.symbol);
        // Stamped at once so that later candidates, in this scatter and the next, read slopes with
        // the hill in place. Hill scatters must come before the spurs that should follow their
        // flanks.
        if (candidate.symbol == Symbol::Hill) {
            StampFeature(candidate, relief_);
        }
        planned.push_back(std::move(candidate));
        ++placed;
    }
    if (placed < scatter.count && log != nullptr) {
        log->Write("world '" + description_.name + "': placed " + std::to_string(placed) + " of " +
                   std::to_string(scatter.count) + " scattered " + std::string(SymbolName(scatter.symbol)) +
                   " features; the area has no room for more");
    }
}

}  // namespace kite::content
