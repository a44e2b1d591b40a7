/*
 * Checks a world description, shapes ground, water, tracks and objects from it in a fixed order,
 * then checks the outcome against the catalogue's anchors. Checker works on one problem list
 * throughout: Description runs before anything is built and ends the call if it finds a problem,
 * Anchors runs on the finished world. In between, one heightfield passes from step to step, so
 * each step works on the ground the earlier ones left. The list of planned features also grows on
 * the way, by stream parts and path junctions, before it becomes the world's features. The world
 * is handed out only if the problem list is still empty at the end.
 */
#include "content/world/world_generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "content/world/feature_namer.h"
#include "content/world/feature_objects.h"
#include "content/world/feature_planner.h"
#include "content/world/feature_sizes.h"
#include "content/world/feature_stamper.h"
#include "content/world/ground_classifier.h"
#include "content/world/height_corrector.h"
#include "content/world/map_edge_builder.h"
#include "content/world/relief_builder.h"
#include "content/world/speed_zone_builder.h"
#include "content/world/track_builder.h"
#include "content/world/vegetation_planter.h"
#include "content/world/water_builder.h"

namespace kite::content {

namespace {

// Worlds larger than this on a side are a mistake in the description, not a landscape.
constexpr int largestSide = 4096;

// Holds references, so the description and the problem list must outlive it. Its methods add to
// the list instead of failing at the first find, so one run can report several problems.
struct Checker {
    const WorldDescription& description;
    std::vector<WorldProblem>& problems;

    // The far edge is the origin plus the size less one: from an origin of 0, a width of 257
    // accepts x from 0 to 256, both ends included. A NaN coordinate fails the comparisons and
    // counts as outside.
    bool InWorld(base::Vector2 p) const {
        const base::Vector2 lo = description.origin;
        const base::Vector2 hi =
            lo + base::Vector2(static_cast<float>(description.width - 1), static_cast<float>(description.depth - 1));
        return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
    }

    // Adds one problem at most per line, for the first point outside. Testing the points is
    // enough: the ground is a rectangle, so a straight stretch between two points inside it stays
    // inside.
    void Line(const std::string& subject, const std::vector<base::Vector2>& points) {
        if (points.size() < 2) {
            problems.push_back(
                {subject, points.empty() ? base::Vector2() : points.front(), "needs two points at least"});
            return;
        }
        for (const base::Vector2 p : points) {
            if (!InWorld(p)) {
                problems.push_back({subject, p, "leaves the generated ground"});
                return;
            }
        }
    }

    // A bad size or a missing edge ends the checks early, because the later ones build on them:
    // InWorld needs a usable width and depth, PointInPolygon a real polygon. Other finds are
    // collected and the checks go on.
    void Description() {
        const std::string world = "world '" + description.name + "'";
        if (description.width < 2 || description.depth < 2 || description.width > largestSide ||
            description.depth > largestSide) {
            problems.push_back({world, description.origin, "has an impossible size"});
            return;
        }
        const CatalogueBounds& b = description.bounds;
        // Both rectangles lie along the axes, so two opposite corners settle all four sides. With
        // bounds starting at x = 40 and a margin of 30, the ground has to begin at x = 10 or
        // lower.
        const bool margins = InWorld({b.minX - boundsMargin, b.minZ - boundsMargin}) &&
                             InWorld({b.maxX + boundsMargin, b.maxZ + boundsMargin});
        if (!margins) {
            problems.push_back({world, {b.minX, b.minZ}, "leaves less than 30 m around the catalogue's bounds"});
        }
        // Fewer than three points enclose no area, so the inside tests below would have nothing to
        // test against.
        if (description.edge.size() < 3) {
            problems.push_back({world, description.origin, "has no mapped area"});
            return;
        }
        for (const base::Vector2 p : description.edge) {
            if (!InWorld(p)) {
                problems.push_back({"edge of " + world, p, "leaves the generated ground"});
            }
        }
        const base::Vector2 corners[] = {{b.minX, b.minZ}, {b.maxX, b.minZ}, {b.maxX, b.maxZ}, {b.minX, b.maxZ}};
        for (const base::Vector2 p : corners) {
            if (!PointInPolygon(description.edge, p)) {
                problems.push_back({"edge of " + world, p, "leaves the catalogue's bounds outside the mapped area"});
            }
        }
        for (const CatalogueAnchor& anchor : description.anchors) {
            // Ground positions are 2D, with the world's z as their y; the anchor's height plays no
            // part until Anchors.
            const base::Vector2 p{anchor.position.x, anchor.position.z};
            if (!PointInPolygon(description.edge, p)) {
                problems.push_back({"anchor '" + anchor.name + "'", p, "lies off the map, outside the mapped area"});
            }
        }
        Sizes();
        for (const TrackDef& track : description.tracks) {
            Line("track '" + track.name + "'", track.points);
        }
        for (const StreamDef& stream : description.streams) {
            Line("stream '" + stream.name + "'", stream.points);
        }
        for (const FenceDef& fence : description.fences) {
            Line("fence", fence.points);
        }
        for (const LakeDef& lake : description.lakes) {
            // The reach is the same in both directions because the lake may be turned to any
            // heading. Even a square's corner lies only about 1.41 half sides from its centre,
            // within the factor of 1.6. A lake of half sizes 50 and 30 needs 80 of ground each way
            // from its centre.
            const float reach = std::max(lake.halfLength, lake.halfWidth) * 1.6f;
            if (!InWorld(lake.centre - base::Vector2(reach, reach)) ||
                !InWorld(lake.centre + base::Vector2(reach, reach))) {
                problems.push_back({"lake '" + lake.name + "'", lake.centre, "leaves the generated ground"});
            }
        }
        for (const BuildingDef& building : description.buildings) {
            if (!InWorld(building.centre)) {
                problems.push_back({"building", building.centre, "leaves the generated ground"});
            }
        }
    }

    void Positive(const std::string& subject, base::Vector2 where, float value, const char* what) {
        // The negated comparison also catches NaN, for which value > 0 is false; the second test
        // turns away infinity.
        if (!(value > 0.0f) || !std::isfinite(value)) {
            problems.push_back({subject, where, std::string("needs a positive ") + what});
        }
    }

    // Sizes the shapes divide by: zero or negative ones would make no shape at all.
    void Sizes() {
        for (const NoiseDef& noise : description.noise) {
            Positive("noise", description.origin, noise.wavelength, "wavelength");
        }
        Positive("forest mosaic", description.origin, description.mosaic.wavelength, "wavelength");
        for (const DomeDef& dome : description.domes) {
            // The smaller half size stands for both: 40 and 0 give 0, reported once.
            Positive("dome", dome.centre, std::min(dome.halfLength, dome.halfWidth), "half length and width");
        }
        for (const RidgeDef& ridge : description.ridges) {
            Positive("ridge",
                     ridge.crest.empty() ? description.origin : base::Vector2(ridge.crest[0].x, ridge.crest[0].z),
                     ridge.halfWidth, "half width");
        }
        for (const ValleyDef& valley : description.valleys) {
            Positive("valley",
                     valley.floor.empty() ? description.origin : base::Vector2(valley.floor[0].x, valley.floor[0].z),
                     std::min(valley.floorHalfWidth, valley.slopeWidth), "floor and slope width");
        }
        for (const FeatureDef& feature : description.features) {
            // Zero is allowed here, unlike in the shapes above, because it selects the usual size;
            // hence no call to Positive.
            if (feature.halfLength < 0.0f || feature.halfWidth < 0.0f || feature.size < 0.0f) {
                problems.push_back({std::string(SymbolName(feature.symbol)), feature.position,
                                    "has a negative size; 0 takes the symbol's usual size"});
            }
            // GenerateWorld adds stream parts and path junctions itself, once the streams are
            // carved and the tracks are laid.
            if (feature.symbol == Symbol::Finish || feature.symbol == Symbol::PathJunction ||
                feature.symbol == Symbol::Stream) {
                problems.push_back({std::string(SymbolName(feature.symbol)), feature.position,
                                    "cannot be placed by hand; tracks and streams make them"});
            }
        }
        for (const LakeDef& lake : description.lakes) {
            Positive("lake '" + lake.name + "'", lake.centre, std::min(lake.halfLength, lake.halfWidth),
                     "half length and width");
        }
        for (const StreamDef& stream : description.streams) {
            Positive("stream '" + stream.name + "'", stream.points.empty() ? description.origin : stream.points[0],
                     stream.width, "width");
        }
        for (const BuildingDef& building : description.buildings) {
            Positive("building", building.centre, std::min(building.halfLength, building.halfWidth),
                     "half length and width");
        }
    }

    // After generation: every catalogue position on ground within its band, out of water, on its feature.
    void Anchors(const World& world) {
        // Reads the heights, ground classes and features of the world, so all three must be in
        // place before the call. The checks are independent, and one anchor can raise several
        // problems.
        for (const CatalogueAnchor& anchor : description.anchors) {
            const base::Vector2 p{anchor.position.x, anchor.position.z};
            const std::string subject = "anchor '" + anchor.name + "'";
            const float ground = world.heights.HeightAt(p.x, p.y);
            // The anchor's height is the top of the band and both ends are allowed: if the depth
            // were 2, an anchor at 12 would accept ground from 10 to 12.
            if (ground > anchor.position.y || ground < anchor.position.y - anchorGroundDepth) {
                char text[96] = {};
                std::snprintf(text, sizeof(text), "ground at %.2f m, outside %.2f .. %.2f m",
                              static_cast<double>(ground), static_cast<double>(anchor.position.y - anchorGroundDepth),
                              static_cast<double>(anchor.position.y));
                problems.push_back({subject, p, text});
            }
            if (world.ground.ClassAt(p.x, p.y) == GroundClass::Water) {
                problems.push_back({subject, p, "stands in water"});
            }
            // A finish needs no feature under it; the height and water checks above still hold for
            // it.
            if (anchor.symbol == Symbol::Finish) {
                continue;
            }
            // One matching feature is enough. The anchor's symbol goes through FeatureSymbolOf
            // first, since the feature to look for may carry another symbol than the anchor.
            const bool covered = std::any_of(world.features.begin(), world.features.end(), [&](const Feature& f) {
                return f.symbol == FeatureSymbolOf(anchor.symbol) && f.Covers(p, featureReach);
            });
            if (!covered) {
                problems.push_back({subject, p, "needs a " + std::string(SymbolName(anchor.symbol)) + " there"});
            }
        }
    }
};

// Takes the height from the ground as it is at the call, so it must run after the last change to
// the heights. The footprint centre's y becomes the position's z.
Feature Register(const PlannedFeature& planned, const Heightfield& heights) {
    Feature feature;
    feature.symbol = planned.symbol;
    feature.name = planned.name;
    const base::Vector2 c = planned.footprint.centre;
    feature.position = {c.x, heights.HeightAt(c.x, c.y), c.y};
    feature.axis = planned.footprint.axis;
    feature.halfLength = planned.footprint.halfLength;
    feature.halfWidth = planned.footprint.halfWidth;
    feature.size = planned.size;
    return feature;
}

// Every call of GenerateWorld, for WorldGenerations.
std::atomic<int> generations{0};

// Without a log nothing is written; the problems still reach the caller in the result.
void Report(const std::vector<WorldProblem>& problems, const std::string& name, base::Log* log) {
    if (log == nullptr) {
        return;
    }
    for (const WorldProblem& problem : problems) {
        log->Write("world '" + name + "': " + problem.Text());
    }
}

}  // namespace

int WorldGenerations() {
    return generations.load();
}

WorldResult GenerateWorld(const WorldDescription& description, base::Log* log) {
    // Counted before the checks, so a refused description counts as well.
    ++generations;
    WorldResult result;
    // The checker refers to the result's own list, so what Anchors finds later lands beside the
    // problems of the steps between.
    Checker checker{description, result.problems};
    checker.Description();
    // Nothing may be built from a refused description: the steps below rely on its sizes being
    // positive and its lines having points.
    if (!result.problems.empty()) {
        Report(result.problems, description.name, log);
        return result;
    }

    World world;
    world.name = description.name;
    Heightfield heights = BuildBaseRelief(description);

    FeatureNamer namer;
    FeaturePlanner planner(description, heights);
    // Planning comes before any stamping, so features are placed on the base relief. The namer is
    // used again below for stream parts and junctions and must stay the same object, so that its
    // state carries on.
    std::vector<PlannedFeature> features = planner.Plan(namer, result.problems, log);

    // This only shapes the lake beds; the water is filled in by FillBasin once the ground is
    // corrected.
    for (const LakeDef& lake : description.lakes) {
        StampLake(lake, heights);
    }
    // Hills first: the other landforms take their shape from the slopes they stand on, as the planner placed them.
    // Cliffs next: a cliff's step carries the ground behind it a long way up the slope, and what lies there (a pond,
    // a knoll) is shaped on the ground the step left.
    for (const Symbol first : {Symbol::Hill, Symbol::Cliff}) {
        for (const PlannedFeature& feature : features) {
            if (feature.symbol == first) {
                StampFeature(feature, heights);
            }
        }
    }
    for (const PlannedFeature& feature : features) {
        if (feature.symbol != Symbol::Hill && feature.symbol != Symbol::Cliff) {
            StampFeature(feature, heights);
        }
    }
    // Pads follow the landforms, so no feature stamped later can disturb the ground levelled for a
    // building.
    for (const BuildingDef& building : description.buildings) {
        StampBuildingPad(building, heights);
    }

    // Streams run down valleys: where a stream's line crosses a rise, the ground is lowered to a valley floor first.
    for (const StreamDef& def : description.streams) {
        ShapeValley(def, heights);
    }
    // Correction comes after all the stamping, which would otherwise move the ground under the
    // anchors again. MergeAnchors may add problems; generation still goes on, but they withhold
    // the world at the end.
    CorrectHeights(MergeAnchors(description.anchors, result.problems), heights);

    // Water last, on the corrected ground.
    for (const StreamDef& def : description.streams) {
        world.streams.push_back(CarveStream(def, heights));
        // The parts join the list after the stamping loops, so they are never stamped, yet
        // ClassifyGround, Register and the object builders get them.
        for (PlannedFeature& part : StreamParts(def)) {
            part.name = namer.Next(Symbol::Stream);
            features.push_back(std::move(part));
        }
    }
    for (const LakeDef& lake : description.lakes) {
        Footprint f;
        f.centre = lake.centre;
        f.axis = HeadingDirection(lake.headingDegrees);
        f.halfLength = lake.halfLength;
        f.halfWidth = lake.halfWidth;
        // The flag tells described lakes (true) from planned pond features (false), which are
        // filled in the next loop.
        world.ponds.push_back(FillBasin(lake.name, f, true, heights));
    }
    for (const PlannedFeature& feature : features) {
        if (feature.symbol == Symbol::Pond) {
            world.ponds.push_back(FillBasin(feature.name, feature.footprint, false, heights));
        }
    }

    // Needs the filled ponds and carved streams, and must itself come before LayTracks, which
    // takes the classes as input.
    world.ground = ClassifyGround(description, heights, features, world.ponds, world.streams);
    LayTracks(description, heights, world.ground, world.ponds, world.streams, world, result.problems);
    // Junctions can be found only once the tracks are laid. They join the features after the
    // ground is classified, so they have no influence on the classes.
    for (const base::Vector2 junction : FindJunctions(world.tracks)) {
        PlannedFeature feature;
        feature.symbol = Symbol::PathJunction;
        feature.name = namer.Next(Symbol::PathJunction);
        feature.footprint.centre = junction;
        const FeatureSize& size = PlausibleSize(Symbol::PathJunction);
        // The smallest half length serves both ways, so a junction's footprint is as wide as it is
        // long.
        feature.footprint.halfLength = size.halfLengthMin;
        feature.footprint.halfWidth = size.halfLengthMin;
        features.push_back(feature);
    }
    // The local heightfield is given up here; everything below must read world.heights.
    world.heights = std::move(heights);

    for (const PlannedFeature& feature : features) {
        world.features.push_back(Register(feature, world.heights));
    }
    BuildMapEdge(description.edge, world);
    BuildFeatureObjects(features, world.heights, description.anchors, world);
    BuildManMadeObjects(description, world.heights, world);
    // Planting follows the map edge and the objects, and is passed the world that already holds
    // them.
    PlantVegetation(description, features, world);
    world.speedZones = BuildSpeedZones(world.ground, world.heights);

    // Measured on the final ground, because steps after CorrectHeights were still handed the
    // heights.
    checker.Anchors(world);
    Report(result.problems, description.name, log);
    // With any problem the world is dropped and the caller gets only the list.
    if (result.problems.empty()) {
        result.world = std::move(world);
    }
    return result;
}

}  // namespace kite::content
