// One generated landscape: the data that physics, the renderer, the map painter and the course tests all read, so the
// map always matches the ground.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/vector2.h"
#include "base/vector3.h"
#include "content/world/feature.h"
#include "content/world/ground_grid.h"
#include "content/world/heightfield.h"

namespace kite::content {

enum class TreeKind : uint8_t { Pine, Spruce, Birch, Oak };

struct Tree {
    // The foot of the trunk, on the ground.
    base::Vector3 position;
    TreeKind kind = TreeKind::Pine;
    float height = 0.0f;
    float trunkRadius = 0.0f;
    float crownRadius = 0.0f;
};

// Undergrowth: a bush or a clump of young trees one can push through slowly.
struct Bush {
    base::Vector3 position;
    float radius = 0.0f;
    float height = 0.0f;
};

struct Boulder {
    // The middle of its base, on the ground.
    base::Vector3 position;
    float radius = 0.0f;
    float height = 0.0f;
};

// A rock face: a and b are the ends of its foot, the face rises height metres above them and looks along outward.
struct Cliff {
    base::Vector3 a;
    base::Vector3 b;
    float height = 0.0f;
    base::Vector2 outward{0.0f, -1.0f};
};

struct Building {
    // The middle of the floor, on the ground.
    base::Vector3 centre;
    base::Vector2 axis{0.0f, 1.0f};
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
    float height = 0.0f;
};

// The broken walls of a small building.
struct Ruin {
    base::Vector3 centre;
    base::Vector2 axis{0.0f, 1.0f};
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
    float wallHeight = 0.0f;
};

struct Fence {
    std::vector<base::Vector2> points;
    float height = 1.2f;
    // Part of the mapped area's edge.
    bool isEdge = false;
};

// Still water in a basin: the cells of the ground grid marked water inside the outline hold water up to level.
struct Pond {
    std::string name;
    base::Vector2 centre;
    base::Vector2 axis{0.0f, 1.0f};
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
    float level = 0.0f;
    // A lake is too large for a control's pond symbol.
    bool isLake = false;
};

// Running water; each point's y is the water surface there, falling downstream.
struct Stream {
    std::string name;
    std::vector<base::Vector3> points;
    float width = 0.0f;
    // A river the runner cannot wade: its cells are water.
    bool isRiver = false;
};

enum class TrackKind : uint8_t { Road, Path, SmallPath };

struct Track {
    std::string name;
    TrackKind kind = TrackKind::Path;
    std::vector<base::Vector2> points;
    float width = 0.0f;
};

enum class CrossingKind : uint8_t { Bridge, Ford };

// Where a track crosses uncrossable water: a bridge deck from a to b at their height, or a ford whose ends stand on
// the banks.
struct Crossing {
    CrossingKind kind = CrossingKind::Bridge;
    std::string track;
    base::Vector3 a;
    base::Vector3 b;
    float width = 0.0f;
};

// A box over ground that slows the runner down or speeds them up by factor.
struct SpeedZone {
    base::Vector3 centre;
    base::Vector3 size;
    float factor = 1.0f;
};

enum class EdgeKind : uint8_t { Fence, Water };

// One straight piece of the mapped area's edge, which the runner cannot cross: a fence stands along it, or it runs
// over uncrossable water.
struct EdgePiece {
    base::Vector2 a;
    base::Vector2 b;
    EdgeKind kind = EdgeKind::Fence;
};

struct World {
    std::string name;
    Heightfield heights;
    GroundGrid ground;
    std::vector<Feature> features;
    std::vector<Tree> trees;
    std::vector<Bush> bushes;
    std::vector<Boulder> boulders;
    std::vector<Cliff> cliffs;
    std::vector<Building> buildings;
    std::vector<Ruin> ruins;
    std::vector<Fence> fences;
    std::vector<Pond> ponds;
    std::vector<Stream> streams;
    std::vector<Track> tracks;
    std::vector<Crossing> crossings;
    std::vector<SpeedZone> speedZones;
    // The closed outline of the mapped area, piece after piece, each b the next one's a.
    std::vector<EdgePiece> edge;

    // The edge as a polygon, one corner per piece.
    std::vector<base::Vector2> EdgePolygon() const;
    bool InsideEdge(base::Vector2 p) const;
    // The features of one symbol, in registry order.
    std::vector<const Feature*> FeaturesOf(Symbol symbol) const;
    const Feature* FindFeature(std::string_view name) const;
};

}  // namespace kite::content
