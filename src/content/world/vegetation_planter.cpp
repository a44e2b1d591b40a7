/*
 * Fills the world with ordinary trees and bushes, at most one of each per block of ground.
 * BuildMask first marks the cells close to what already stands in the world. PlantVegetation then
 * hashes each block's indices with the world's seed into a spot and a chance, drops spots in
 * blocked cells, and keeps the rest as often as the ground class there allows. Whatever must stay
 * clear of plants has to be in the world before this runs. The mask is only read during planting
 * and each row fills its own lists, so the rows need no locking.
 */
#include "content/world/vegetation_planter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/noise.h"
#include "base/parallel_rows.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

// One candidate tree and one bush per block of this size.
constexpr int blockSize = 2;

// Turned into a chance per block of 4 square metres, so anything above 25 would still give just
// one plant per block.
struct Density {
    // Per 100 square metres.
    float trees = 0.0f;
    // Not scaled by the forest's density, which changes the trees alone.
    float bushes = 0.0f;
};

// Indexed by GroundClass: denser vegetation holds more trees and far more undergrowth.
constexpr std::array<Density, groundClassCount> densities = {{
    {2.4f, 0.25f},   // open forest
    {3.2f, 1.8f},    // slow running
    {4.2f, 4.5f},    // walk
    {5.5f, 10.0f},   // fight
    {0.04f, 0.05f},  // open land
    {0.25f, 0.5f},   // rough open
    {0.35f, 0.6f},   // marsh
    {0.0f, 0.0f},    // water
    {0.0f, 0.0f},    // path
    {0.0f, 0.0f},    // road
}};

// Maps a hash to [0, 1). The top 24 bits fit a float exactly, so the largest result is 16777215 /
// 16777216 and 1 is never reached: a chance of 0 never plants and a chance of 1 always does.
float Unit(uint32_t hash) {
    return static_cast<float>(hash >> 8) * (1.0f / 16777216.0f);
}

// Cells where nothing may grow.
class BlockedMask {
public:
    explicit BlockedMask(const GroundGrid& ground)
        : ground_(ground), cells_(static_cast<size_t>(ground.Width()) * static_cast<size_t>(ground.Depth()), 0) {}

    // Does no range check: i and j must lie in the grid, which PlantVegetation makes sure of by
    // asking CellOf first.
    bool Blocked(int i, int j) const {
        return cells_[static_cast<size_t>(j) * static_cast<size_t>(ground_.Width()) + static_cast<size_t>(i)] != 0;
    }

    void Disc(base::Vector2 centre, float radius) {
        ForBox(centre - base::Vector2(radius, radius), centre + base::Vector2(radius, radius),
               [&](base::Vector2 p) { return (p - centre).SqrMagnitude() <= radius * radius; });
    }

    void Line(const std::vector<base::Vector2>& points, float radius) {
        for (size_t s = 0; s + 1 < points.size(); ++s) {
            const base::Vector2 a = points[s];
            const base::Vector2 b = points[s + 1];
            const base::Vector2 lo{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius};
            const base::Vector2 hi{std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
            ForBox(lo, hi, [&](base::Vector2 p) { return DistanceToSegment(p, a, b) <= radius; });
        }
    }

    void Box(base::Vector2 centre, base::Vector2 axis, float halfLength, float halfWidth) {
        Footprint f;
        f.centre = centre;
        f.axis = axis;
        // The box may be turned any way, so the search must reach its corners: at most 1.42 times
        // the longer half side from the centre, which 1.5 covers.
        const float reach = std::max(halfLength, halfWidth) * 1.5f;
        ForBox(centre - base::Vector2(reach, reach), centre + base::Vector2(reach, reach), [&](base::Vector2 p) {
            const base::Vector2 local = f.ToLocal(p);
            return std::fabs(local.x) <= halfLength && std::fabs(local.y) <= halfWidth;
        });
    }

private:
    // Marks the cells whose centre passes the inside test, looking only at those the box from lo
    // to hi touches. Cells are one metre wide, so a plant in an unmarked cell can stand up to 0.71
    // m nearer than the shape's radius.
    template <typename Inside>
    void ForBox(base::Vector2 lo, base::Vector2 hi, Inside inside) {
        const base::Vector2 o = ground_.Origin();
        const int iBegin = std::max(0, static_cast<int>(std::floor(lo.x - o.x)));
        // One past the last cell, cut to the grid: with the origin at 0, lo.x = 2.3 and hi.x = 5.7
        // give cells 2 to 5. A box wholly outside the grid gives an empty range.
        const int iEnd = std::min(ground_.Width(), static_cast<int>(std::floor(hi.x - o.x)) + 1);
        const int jBegin = std::max(0, static_cast<int>(std::floor(lo.y - o.y)));
        const int jEnd = std::min(ground_.Depth(), static_cast<int>(std::floor(hi.y - o.y)) + 1);
        for (int j = jBegin; j < jEnd; ++j) {
            for (int i = iBegin; i < iEnd; ++i) {
                if (inside(ground_.CellCentre(i, j))) {
                    cells_[static_cast<size_t>(j) * static_cast<size_t>(ground_.Width()) + static_cast<size_t>(i)] = 1;
                }
            }
        }
    }

    // Must outlive the mask and keep its size, as cells_ is laid out by its width.
    const GroundGrid& ground_;
    std::vector<uint8_t> cells_;
};

// Cells are only ever set, never cleared, so the shapes may overlap and come in any order.
BlockedMask BuildMask(const WorldDescription& description, const std::vector<PlannedFeature>& features,
                      const World& world) {
    BlockedMask mask(world.ground);
    for (const Boulder& boulder : world.boulders) {
        mask.Disc({boulder.position.x, boulder.position.z}, boulder.radius + 0.4f);
    }
    for (const Cliff& cliff : world.cliffs) {
        mask.Line({{cliff.a.x, cliff.a.z}, {cliff.b.x, cliff.b.z}}, 1.2f);
    }
    for (const Building& building : world.buildings) {
        mask.Box({building.centre.x, building.centre.z}, building.axis, building.halfLength + 1.5f,
                 building.halfWidth + 1.5f);
    }
    for (const Ruin& ruin : world.ruins) {
        mask.Box({ruin.centre.x, ruin.centre.z}, ruin.axis, ruin.halfLength + 1.0f, ruin.halfWidth + 1.0f);
    }
    for (const Fence& fence : world.fences) {
        mask.Line(fence.points, 0.8f);
    }
    for (const Stream& stream : world.streams) {
        std::vector<base::Vector2> line;
        for (const base::Vector3& p : stream.points) {
            line.push_back({p.x, p.z});
        }
        mask.Line(line, stream.width * 0.5f + 0.5f);
    }
    for (const Crossing& crossing : world.crossings) {
        mask.Line({{crossing.a.x, crossing.a.z}, {crossing.b.x, crossing.b.z}}, crossing.width * 0.5f + 1.0f);
    }
    // The trees already standing are the distinctive ones: each stands in an opening of its own.
    for (const Tree& tree : world.trees) {
        // Ordinary trees must not be in the list yet, or each of them would clear such an opening
        // too.
        mask.Disc({tree.position.x, tree.position.z}, distinctiveTreeOpening);
    }
    for (const PlannedFeature& feature : features) {
        if (feature.symbol == Symbol::Pit) {
            // A pit is taken as round, with its half length as the radius.
            mask.Disc(feature.footprint.centre, feature.footprint.halfLength + 0.5f);
        }
    }
    for (const CatalogueAnchor& anchor : description.anchors) {
        mask.Disc({anchor.position.x, anchor.position.z}, 3.0f);
    }
    // Wider than the view's clearance by what a plant planted in a cell at its edge reaches: its place within the cell
    // and its own radius.
    for (const StartView& view : description.startViews) {
        mask.Line({view.runner, StartViewEnd(view)}, startViewClearance + 2.0f);
    }
    std::vector<base::Vector2> edge = world.EdgePolygon();
    if (!edge.empty()) {
        // The polygon does not repeat its first corner, so without this the last piece of the edge
        // would stay unblocked.
        edge.push_back(edge.front());
        mask.Line(edge, 1.0f);
    }
    return mask;
}

// A share of 0 gives no conifers and a share of 1 nothing else. The kind within the group comes
// from the lowest bit, which Unit throws away, so it does not depend on the first choice.
TreeKind PickKind(float coniferShare, uint32_t hash) {
    const bool conifer = Unit(hash) < coniferShare;
    const bool second = (hash & 1u) != 0u;
    if (conifer) {
        return second ? TreeKind::Spruce : TreeKind::Pine;
    }
    return second ? TreeKind::Oak : TreeKind::Birch;
}

Tree MakeTree(TreeKind kind, base::Vector3 position, float draw) {
    struct Shape {
        float heightMin = 0.0f;
        float heightMax = 0.0f;
        float crownShare = 0.0f;
    };
    // In the order of TreeKind, whose value is the index.
    constexpr std::array<Shape, 4> shapes = {{
        {15.0f, 24.0f, 0.17f},  // pine
        {13.0f, 22.0f, 0.2f},   // spruce
        {10.0f, 18.0f, 0.2f},   // birch
        {12.0f, 20.0f, 0.3f},   // oak
    }};
    const Shape& shape = shapes[static_cast<size_t>(kind)];
    Tree tree;
    tree.position = position;
    tree.kind = kind;
    tree.height = shape.heightMin + (shape.heightMax - shape.heightMin) * draw;
    tree.trunkRadius = 0.05f + tree.height * 0.009f;
    tree.crownRadius = tree.height * shape.crownShare;
    return tree;
}

}  // namespace

void PlantVegetation(const WorldDescription& description, const std::vector<PlannedFeature>& features, World& world) {
    const BlockedMask mask = BuildMask(description, features, world);
    const GroundGrid& ground = world.ground;
    // Wraps around on overflow; the factor is odd, so different seeds stay different.
    const uint32_t seed = description.seed * 2654435761u;
    const int blocksX = ground.Width() / blockSize;
    const int blocksZ = ground.Depth() / blockSize;
    constexpr float blockArea = static_cast<float>(blockSize * blockSize);
    const float treeScale = blockArea / 100.0f * description.forest.density;
    // Each row of blocks plants into its own lists, joined in row order after: the same world on any thread count.
    std::vector<std::vector<Tree>> rowTrees(static_cast<size_t>(std::max(blocksZ, 0)));
    std::vector<std::vector<Bush>> rowBushes(rowTrees.size());
    base::ForRows(0, blocksZ, blocksX * blockSize * blockSize, [&](int bj) {
        std::vector<Tree>& trees = rowTrees[static_cast<size_t>(bj)];
        std::vector<Bush>& bushes = rowBushes[static_cast<size_t>(bj)];
        for (int bi = 0; bi < blocksX; ++bi) {
            for (int kind = 0; kind < 2; ++kind) {
                // Trees and bushes hash with different seeds, and so do spot and chance, so that
                // none of these draws repeats another.
                const uint32_t place = base::Hash2(bi, bj, seed + static_cast<uint32_t>(kind) * 0x51ED27u);
                const uint32_t chance = base::Hash2(bi, bj, seed + 0xA5A5u + static_cast<uint32_t>(kind) * 0x51ED27u);
                const base::Vector2 p =
                    ground.Origin() +
                    base::Vector2(static_cast<float>(bi * blockSize) + Unit(place) * static_cast<float>(blockSize),
                                  static_cast<float>(bj * blockSize) +
                                      Unit(place * 0x9E3779B1u + 7u) * static_cast<float>(blockSize));
                int i = 0;
                int j = 0;
                if (!ground.CellOf(p.x, p.y, i, j) || mask.Blocked(i, j)) {
                    continue;
                }
                const GroundClass cover = ground.CellClass(i, j);
                const Density& density = densities[static_cast<size_t>(cover)];
                const base::Vector3 position{p.x, world.heights.HeightAt(p.x, p.y), p.y};
                if (kind == 0) {
                    // On fight ground at forest density 1 the chance is 5.5 * 0.04 = 0.22.
                    if (Unit(chance) >= density.trees * treeScale) {
                        continue;
                    }
                    // Stands of conifers and of broad-leaved trees, rather than an even salt-and-pepper mix.
                    const float share = std::clamp(
                        description.forest.coniferShare + 0.4f * base::GradientNoise(p.x / 160.0f, p.y / 160.0f, seed),
                        0.0f, 1.0f);
                    const TreeKind treeKind =
                        cover == GroundClass::Marsh ? TreeKind::Birch : PickKind(share, chance * 0x85EBCA6Bu + 3u);
                    // The chance is mixed again before each further use: a tree that got this far
                    // has a low one, and used as it is it would make nearly every tree short.
                    trees.push_back(MakeTree(treeKind, position, Unit(chance * 0xC2B2AE35u + 11u)));
                } else {
                    if (Unit(chance) >= density.bushes * blockArea / 100.0f) {
                        continue;
                    }
                    const float size = Unit(chance * 0x27D4EB2Fu + 5u);
                    const float denser = cover == GroundClass::Fight ? 1.3f : 1.0f;
                    // Radius 0.6 to 1.4 m and height 0.8 to 2 m, both from one draw; on fight
                    // ground up to 1.82 m and 2.6 m.
                    bushes.push_back({position, (0.6f + 0.8f * size) * denser, (0.8f + 1.2f * size) * denser});
                }
            }
        }
    });
    for (size_t row = 0; row < rowTrees.size(); ++row) {
        world.trees.insert(world.trees.end(), rowTrees[row].begin(), rowTrees[row].end());
        world.bushes.insert(world.bushes.end(), rowBushes[row].begin(), rowBushes[row].end());
    }
}

}  // namespace kite::content
