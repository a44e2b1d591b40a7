// What a world is made of, as data: its size and seed, the relief's large forms, the features a control can stand on,
// water, tracks, vegetation, and the catalogue positions whose ground the world must honour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/vector2.h"
#include "base/vector3.h"
#include "content/world/feature.h"
#include "content/world/ground_class.h"
#include "content/world/world.h"

namespace kite::content {

// A position of the course catalogue or of the symbol trainer's viewpoints. The ground under it must lie at most
// 1.5 m below its y and never above it; a symbol other than Finish asks for a feature of that symbol there.
struct CatalogueAnchor {
    std::string name;
    base::Vector3 position;
    Symbol symbol = Symbol::Finish;
};

// Where a course starts: the runner stands at runner and first looks past the start towards the first control. No
// trunk, bush or undergrowth stands within startViewClearance metres of that view, from the runner to
// startViewBeyond metres past the start.
struct StartView {
    base::Vector2 runner;
    base::Vector2 start;
};

inline constexpr float startViewClearance = 3.0f;
inline constexpr float startViewBeyond = 4.0f;

// The far end of the view kept clear.
inline base::Vector2 StartViewEnd(const StartView& view) {
    const base::Vector2 ahead = view.start - view.runner;
    const float length = ahead.Magnitude();
    return length > 0.0f ? view.start + ahead * (startViewBeyond / length) : view.start;
}

// The box every catalogue position of the map lies in (x, height, z).
struct CatalogueBounds {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

// Gradient-noise relief added everywhere: amplitude in metres, wavelength of the first octave in metres.
struct NoiseDef {
    float amplitude = 1.0f;
    float wavelength = 100.0f;
    int octaves = 3;
    float gain = 0.5f;
    uint32_t seed = 0;
};

// A smooth elliptic rise (negative height: a basin); flat is the share of the radius that stays level on top.
struct DomeDef {
    base::Vector2 centre;
    float headingDegrees = 0.0f;
    float halfLength = 50.0f;
    float halfWidth = 50.0f;
    float height = 5.0f;
    float flat = 0.0f;
    // Joins the other joining shapes as the higher of them, smoothly, instead of adding to them: a ridge running into
    // a plateau then carries on at the plateau's height rather than piling on it.
    bool join = false;
};

// A point of a line on the ground carrying a value: a crest's height, a valley floor's height.
struct ProfilePointDef {
    float x = 0.0f;
    float z = 0.0f;
    float value = 0.0f;
};

// A ridge along a polyline; each point's value is the crest's height above the ground there (negative: a trough).
struct RidgeDef {
    std::vector<ProfilePointDef> crest;
    float halfWidth = 30.0f;
    // As DomeDef::join.
    bool join = false;
};

// A valley floor along a polyline at the points' heights, blending up into the surrounding ground over slopeWidth.
struct ValleyDef {
    std::vector<ProfilePointDef> floor;
    float floorHalfWidth = 30.0f;
    float slopeWidth = 40.0f;
};

// One feature placed by hand. Sizes left at 0 take the symbol's middle size. Without a heading, slope features
// (spur, re-entrant, terrace, earth bank, cliff) take theirs from the ground's fall there, the rest face north.
struct FeatureDef {
    Symbol symbol = Symbol::Knoll;
    base::Vector2 position;
    std::optional<float> headingDegrees;
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
    float size = 0.0f;
};

// Features of one symbol spread at random over an area, away from one another, from water, tracks and catalogue
// positions; sizes drawn from the symbol's plausible range.
struct ScatterDef {
    Symbol symbol = Symbol::Knoll;
    int count = 0;
    base::Vector2 areaMin;
    base::Vector2 areaMax;
    // Above 0: only within this distance of a track.
    float nearTracks = 0.0f;
    // Only where the ground falls at least this much per metre (spurs, re-entrants and terraces need a slope).
    float minSlope = 0.0f;
    float maxSlope = 10.0f;
    uint32_t seed = 0;
};

// A body of still water: its basin is dug into levelled ground and filled to just below the rim.
struct LakeDef {
    std::string name;
    base::Vector2 centre;
    float headingDegrees = 0.0f;
    float halfLength = 30.0f;
    float halfWidth = 20.0f;
    float depth = 2.0f;
};

// Running water from the first point to the last; its bed is cut to fall all the way.
struct StreamDef {
    std::string name;
    std::vector<base::Vector2> points;
    float width = 1.5f;
    float depth = 0.6f;
    // Metres on each side over which the bank rises back to the ground.
    float bankWidth = 2.5f;
    bool isRiver = false;
};

struct TrackDef {
    std::string name;
    TrackKind kind = TrackKind::Path;
    std::vector<base::Vector2> points;
};

// A bridge or ford that lets a track cross uncrossable water near position.
struct CrossingDef {
    CrossingKind kind = CrossingKind::Bridge;
    std::string track;
    base::Vector2 position;
};

struct BuildingDef {
    base::Vector2 centre;
    float headingDegrees = 0.0f;
    float halfLength = 5.0f;
    float halfWidth = 4.0f;
    float height = 5.0f;
};

struct FenceDef {
    std::vector<base::Vector2> points;
};

// A stretch of ground cover inside a polygon, over the forest mosaic.
struct VegetationDef {
    GroundClass ground = GroundClass::OpenLand;
    std::vector<base::Vector2> outline;
};

// Patches of denser vegetation in the forest, from one noise field: slow running above the first threshold, walk
// and fight nested inside above the higher ones.
struct MosaicDef {
    float wavelength = 80.0f;
    float slowRunAbove = 0.3f;
    float walkAbove = 0.42f;
    float fightAbove = 0.55f;
    uint32_t seed = 0;
};

struct ForestDef {
    // Multiplies the number of trees everywhere.
    float density = 1.0f;
    // Share of pines and spruces among ordinary trees.
    float coniferShare = 0.6f;
};

struct WorldDescription {
    std::string name;
    uint32_t seed = 1;
    base::Vector2 origin;
    // Height samples east and north, one metre apart.
    int width = 2;
    int depth = 2;
    CatalogueBounds bounds;
    // The mapped area's outline; the generator fences it where no water closes it.
    std::vector<base::Vector2> edge;

    // The relief: a tilted plane, the catalogue's trend and noise, then domes and ridges added (the joining ones as
    // one smooth union), then valleys cut.
    float baseHeight = 0.0f;
    base::Vector2 slopeOrigin;
    base::Vector2 slope;
    // Above 0: the ground also follows the heights the catalogue positions need, blended over about this many metres,
    // so their corrections stay small.
    float anchorTrend = 0.0f;
    std::vector<NoiseDef> noise;
    std::vector<DomeDef> domes;
    std::vector<RidgeDef> ridges;
    std::vector<ValleyDef> valleys;

    std::vector<FeatureDef> features;
    std::vector<ScatterDef> scatters;
    std::vector<LakeDef> lakes;
    std::vector<StreamDef> streams;
    std::vector<TrackDef> tracks;
    std::vector<CrossingDef> crossings;
    std::vector<BuildingDef> buildings;
    std::vector<FenceDef> fences;
    std::vector<VegetationDef> vegetation;
    MosaicDef mosaic;
    ForestDef forest;

    std::vector<CatalogueAnchor> anchors;
    std::vector<StartView> startViews;
};

}  // namespace kite::content
