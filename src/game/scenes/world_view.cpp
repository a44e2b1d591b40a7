/*
 * Turns a generated world into the contents of one WorldModel component. Terrain becomes a grid of
 * heights and colours; trees, bushes, reeds and boulders become shared models with a list of
 * placements; cliffs, buildings, ruins, fences, water and bridges are built piece by piece into
 * one fixed mesh. AddWorldView runs these steps, passing the world read-only and either the
 * component or a shared ModelBuilder to fill. Variation in colour, size and position comes from
 * Grain, a hash without state, so the same world gives the same view each time it is built.
 */
#include "game/scenes/world_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/models/model_builder.h"
#include "content/models/rock_model.h"
#include "content/models/tree_model.h"
#include "content/world/shape_math.h"
#include "engine/render/world_model.h"

namespace kite::game {

namespace {

using content::GroundClass;
using content::ModelDetail;

constexpr base::Color Rgb(int r, int g, int b) {
    return base::Color::FromRgb8(r, g, b);
}

// The ground's colour by class: needle and leaf litter in forest, greener as the undergrowth thickens, bright grass
// in the open, straw in rough open land, olive in marsh, worn earth on paths and gravel on roads.
constexpr std::array<base::Color, content::groundClassCount> groundColors{{
    Rgb(82, 76, 50),
    Rgb(82, 96, 50),
    Rgb(72, 96, 44),
    Rgb(58, 84, 38),
    Rgb(132, 168, 72),
    Rgb(172, 160, 92),
    Rgb(96, 112, 78),
    Rgb(70, 78, 70),
    Rgb(190, 164, 118),
    Rgb(158, 152, 140),
}};

// This and roadColor repeat the last two entries of groundColors, so a painted track blends into
// ground of the matching class; change them together.
constexpr base::Color pathColor = Rgb(190, 164, 118);
constexpr base::Color roadColor = Rgb(158, 152, 140);
constexpr base::Color waterColor = Rgb(58, 82, 96);
constexpr base::Color rockColor = Rgb(118, 114, 108);
constexpr base::Color wallColor = Rgb(206, 194, 170);
constexpr base::Color roofColor = Rgb(120, 52, 40);
constexpr base::Color ruinColor = Rgb(140, 134, 124);
constexpr base::Color woodColor = Rgb(120, 96, 70);

// How far one sees in the forest under a clear sky; trees and undergrowth cut it further.
constexpr float forestVisibility = 140.0f;

// A stable hash of a sample, for the small variation that keeps the ground from looking painted.
float Grain(int i, int j, uint32_t salt) {
    // Unsigned arithmetic wraps, so negative indices are fine too. The low 16 bits divided by
    // 65535 give 0 to 1 with both ends possible. Callers use a different salt for each purpose, so
    // that, say, a clump's shift does not follow its size.
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Clamps each channel because factors above 1 are common here; alpha passes through unscaled.
base::Color Scaled(base::Color color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

// Works in two passes: first every sample gets the colour of its ground class, shaded by relief
// and grain, then the tracks are blended over the result. Colours are sized from the heights and
// indexed j * width + i, so the heights must hold width times depth samples in row order.
engine::TerrainGrid BuildTerrain(const content::World& world) {
    const content::Heightfield& heights = world.heights;
    engine::TerrainGrid terrain;
    terrain.origin = heights.Origin();
    terrain.spacing = content::Heightfield::cellSize;
    terrain.width = heights.Width();
    terrain.depth = heights.Depth();
    terrain.heights = heights.Heights();
    terrain.colors.resize(terrain.heights.size());
    for (int j = 0; j < terrain.depth; ++j) {
        for (int i = 0; i < terrain.width; ++i) {
            const base::Vector2 p = heights.SamplePosition(i, j);
            const GroundClass ground = world.ground.ClassAt(p.x + 0.5f, p.y + 0.5f);
            // The class's numeric value is the index, so groundColors must keep the order of
            // GroundClass, and a new class needs its colour at the same position.
            base::Color color = groundColors[static_cast<size_t>(ground)];
            // Hollows a shade darker and crests a shade lighter, so pits and small knolls read even in flat light.
            const float here = heights.CellHeight(i, j);
            // Near the border the neighbours are pulled in to the last row or column. For a sample
            // on the border itself, one neighbour is the sample, which weakens its relief but
            // keeps the reads inside the grid.
            const int i0 = std::max(i - 3, 0);
            const int i1 = std::min(i + 3, terrain.width - 1);
            const int j0 = std::max(j - 3, 0);
            const int j1 = std::min(j + 3, terrain.depth - 1);
            const float around = (heights.CellHeight(i0, j) + heights.CellHeight(i1, j) + heights.CellHeight(i, j0) +
                                  heights.CellHeight(i, j1)) *
                                 0.25f;
            // Half the height difference, limited to a quarter either way: a sample 0.2 above the
            // mean of its neighbours is brightened by 1.1, and one 0.5 or more below it is
            // darkened to 0.75.
            const float relief = std::clamp((here - around) * 0.5f, -0.25f, 0.25f);
            // Runs from 0.92 to 1.08, but on roads only from 0.92 to 0.968, so gravel looks more
            // even than the ground beside it.
            const float grain = 0.92f + 0.16f * Grain(i, j, 1) * (ground == GroundClass::Road ? 0.3f : 1.0f);
            color = Scaled(color, (1.0f + relief) * grain);
            terrain.colors[static_cast<size_t>(j * terrain.width + i)] = color;
        }
    }
    // Tracks narrower than a cell still show: the ground along each is worn to the track's colour.
    for (const content::Track& track : world.tracks) {
        const base::Color color = track.kind == content::TrackKind::Road ? roadColor : pathColor;
        // At least 0.6 to each side, so that a very narrow track still reaches some samples.
        const float half = std::max(track.width * 0.5f, 0.6f);
        for (size_t k = 0; k + 1 < track.points.size(); ++k) {
            const base::Vector2 a = track.points[k];
            const base::Vector2 b = track.points[k + 1];
            // The box limits the search to samples near the segment. Its extra margin of 1 exceeds
            // the 0.5 by which the soft edge below passes half, so no affected sample is missed.
            const base::Vector2 lo{std::min(a.x, b.x) - half - 1.0f, std::min(a.y, b.y) - half - 1.0f};
            const base::Vector2 hi{std::max(a.x, b.x) + half + 1.0f, std::max(a.y, b.y) + half + 1.0f};
            // The range indexes the colours without a further check, so it has to stay within the
            // grid.
            const content::Heightfield::Range range = heights.SamplesIn(lo, hi);
            for (int j = range.jBegin; j < range.jEnd; ++j) {
                for (int i = range.iBegin; i < range.iEnd; ++i) {
                    const float distance = content::DistanceToSegment(heights.SamplePosition(i, j), a, b);
                    // Full up to half - 0.5 from the centre line, then fading to nothing at half +
                    // 0.5. For a track 2 wide, half is 1: distance 0.5 gives 1, distance 1 gives
                    // 0.5 and distance 1.5 gives 0.
                    const float cover = std::clamp(half + 0.5f - distance, 0.0f, 1.0f);
                    if (cover > 0.0f) {
                        base::Color& sample = terrain.colors[static_cast<size_t>(j * terrain.width + i)];
                        // Samples near a joint are blended once for each segment, which just
                        // brings them closer to the track's colour, as the grain depends on the
                        // sample and not on the segment.
                        sample = base::Color::Lerp(sample, Scaled(color, 0.94f + 0.1f * Grain(i, j, 2)), cover);
                    }
                }
            }
        }
    }
    return terrain;
}

// Converts both detail levels once and leaves the placements empty for the caller to fill; all
// placements then share these two meshes.
engine::PlacedModel Placed(std::string name, content::ModelData nearModel, content::ModelData farModel,
                           float farDistance, float maxDistance) {
    engine::PlacedModel placed;
    placed.name = std::move(name);
    placed.nearMesh = ToModelMesh(nearModel);
    placed.farMesh = ToModelMesh(farModel);
    placed.farDistance = farDistance;
    placed.maxDistance = maxDistance;
    return placed;
}

// Gives a yaw from 0 to a full turn in radians, hashed from the position in steps of a seventh of
// a unit. Rounding down, not towards zero, keeps the steps equally wide on both sides of the
// origin.
float YawOf(float x, float z) {
    return Grain(static_cast<int>(std::floor(x * 7.0f)), static_cast<int>(std::floor(z * 7.0f)), 3) * 2.0f *
           std::numbers::pi_v<float>;
}

// Adds one model for each tree kind, then one for bushes and one for reeds. The bush model serves
// both the world's own bushes and the undergrowth scattered here by ground class.
void AddVegetation(const content::World& world, engine::WorldModel& model) {
    constexpr std::array<content::TreeKind, 4> kinds{content::TreeKind::Pine, content::TreeKind::Spruce,
                                                     content::TreeKind::Birch, content::TreeKind::Oak};
    constexpr std::array<const char*, 4> names{"pine", "spruce", "birch", "oak"};
    // Remembers where the tree models begin, so the function works whatever the list already
    // holds.
    const size_t firstTree = model.models.size();
    for (size_t k = 0; k < kinds.size(); ++k) {
        model.models.push_back(Placed(names[k], content::TreeModel::Tree(kinds[k], ModelDetail::Near),
                                      content::TreeModel::Tree(kinds[k], ModelDetail::Far), 45.0f, 260.0f));
    }
    for (const content::Tree& tree : world.trees) {
        engine::ModelPlacement placement;
        placement.position = tree.position;
        placement.yaw = YawOf(tree.position.x, tree.position.z);
        placement.scale = {tree.crownRadius, tree.height, tree.crownRadius};
        // The kind's numeric value selects the model, so the arrays above must list the kinds in
        // the order of TreeKind.
        model.models[firstTree + static_cast<size_t>(tree.kind)].placements.push_back(placement);
    }
    // Kept as a local until both sources of bushes have been added, then moved into the list.
    engine::PlacedModel bushes = Placed("bush", content::TreeModel::Bush(ModelDetail::Near),
                                        content::TreeModel::Bush(ModelDetail::Far), 30.0f, 160.0f);
    for (const content::Bush& bush : world.bushes) {
        bushes.placements.push_back(
            {bush.position, YawOf(bush.position.x, bush.position.z), {bush.radius, bush.height, bush.radius}});
    }
    // The undergrowth that makes green areas look as dense as they are to run through: the thicker the class,
    // the closer the clumps and the taller.
    engine::PlacedModel reeds = Placed("reeds", content::TreeModel::Reeds(ModelDetail::Near),
                                       content::TreeModel::Reeds(ModelDetail::Far), 25.0f, 80.0f);
    const content::GroundGrid& ground = world.ground;
    // One clump at most for each block of three by three cells, decided by the class of the
    // block's first cell.
    constexpr int cellStep = 3;
    for (int j = 0; j < ground.Depth(); j += cellStep) {
        for (int i = 0; i < ground.Width(); i += cellStep) {
            const GroundClass cell = ground.CellClass(i, j);
            // The share of blocks that get a clump. Grain is never below 0, so a chance of 0 skips
            // the block without exception.
            const float chance = cell == GroundClass::Fight     ? 0.9f
                                 : cell == GroundClass::Walk    ? 0.55f
                                 : cell == GroundClass::SlowRun ? 0.22f
                                 : cell == GroundClass::Marsh   ? 0.5f
                                                                : 0.0f;
            if (Grain(i, j, 4) >= chance) {
                continue;
            }
            const base::Vector2 centre = ground.CellCentre(i, j);
            // Shifts the clump up to 1.5 either way on both axes, which hides the regular spacing.
            // The class is not looked up again, so a clump may stand slightly outside its area.
            const float x = centre.x + (Grain(i, j, 5) - 0.5f) * static_cast<float>(cellStep);
            const float z = centre.y + (Grain(i, j, 6) - 0.5f) * static_cast<float>(cellStep);
            // Read after the shift, so the clump stands at the height of its final position.
            const float y = world.heights.HeightAt(x, z);
            if (cell == GroundClass::Marsh) {
                const float size = 0.8f + 0.6f * Grain(i, j, 7);
                reeds.placements.push_back({{x, y, z}, YawOf(x, z), {size, size * 1.1f, size}});
                continue;
            }
            // Marsh and the classes without undergrowth have left the loop by now, so the last
            // value is for SlowRun. With the variation below, Fight gives heights from 1.44 to
            // 2.16, Walk from 1.04 to 1.56 and SlowRun from 0.64 to 0.96.
            const float height = cell == GroundClass::Fight ? 1.8f : cell == GroundClass::Walk ? 1.3f : 0.8f;
            const float radius = 0.9f + 0.8f * Grain(i, j, 8);
            // Sunk by 0.1 so that the clump's foot does not hang in the air on sloping ground.
            bushes.placements.push_back(
                {{x, y - 0.1f, z}, YawOf(x, z), {radius, height * (0.8f + 0.4f * Grain(i, j, 9)), radius}});
        }
    }
    model.models.push_back(std::move(bushes));
    model.models.push_back(std::move(reeds));
}

void AddRocks(const content::World& world, engine::WorldModel& model) {
    engine::PlacedModel boulders = Placed("boulder", content::RockModel::Boulder(ModelDetail::Near),
                                          content::RockModel::Boulder(ModelDetail::Far), 40.0f, 220.0f);
    // The depth is nine tenths of the radius, so a boulder is not quite round and its yaw shows.
    // The cylinder in WorldPhysics uses the full radius and height.
    for (const content::Boulder& boulder : world.boulders) {
        boulders.placements.push_back({boulder.position,
                                       YawOf(boulder.position.x, boulder.position.z),
                                       {boulder.radius, boulder.height, boulder.radius * 0.9f}});
    }
    model.models.push_back(std::move(boulders));
}

// The second coordinate of p is the world's z. A negative lift sinks the point below the surface.
base::Vector3 OnGround(const content::World& world, base::Vector2 p, float lift = 0.0f) {
    return {p.x, world.heights.HeightAt(p.x, p.y) + lift, p.y};
}

// Cuts each foot line into pieces of at most 1.5 and gives each a leaning front face and a strip
// from its top edge back to the ground. A cliff 4 long gets three pieces of about 1.33.
void AddCliffs(const content::World& world, content::ModelBuilder& builder) {
    for (const content::Cliff& cliff : world.cliffs) {
        const base::Vector2 a{cliff.a.x, cliff.a.z};
        const base::Vector2 b{cliff.b.x, cliff.b.z};
        const float length = (b - a).Magnitude();
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / 1.5f)));
        // The setbacks below are true distances only while outward has length 1.
        const base::Vector2 inward = cliff.outward * -1.0f;
        for (int k = 0; k < pieces; ++k) {
            const float t0 = static_cast<float>(k) / static_cast<float>(pieces);
            const float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
            const base::Vector2 p0 = a + (b - a) * t0;
            const base::Vector2 p1 = a + (b - a) * t1;
            // Takes the lower of the straight foot line and the terrain, so that no gap opens
            // under the face where the ground dips between the cliff's ends. The face then starts
            // another 0.4 deeper.
            const float foot0 = std::min(cliff.a.y + (cliff.b.y - cliff.a.y) * t0, world.heights.HeightAt(p0.x, p0.y));
            const float foot1 = std::min(cliff.a.y + (cliff.b.y - cliff.a.y) * t1, world.heights.HeightAt(p1.x, p1.y));
            // The face leans back a little and its top edge is broken, as rock weathers.
            const float jitter0 = 0.6f * (Grain(static_cast<int>(p0.x * 3), static_cast<int>(p0.y * 3), 10) - 0.5f);
            // Hashed from the position of the piece's end and not from its index: the next piece
            // computes the same value for the shared end, so the broken edge joins up without
            // cracks. The range is -0.3 to 0.3.
            const float jitter1 = 0.6f * (Grain(static_cast<int>(p1.x * 3), static_cast<int>(p1.y * 3), 10) - 0.5f);
            const float top0 = foot0 + cliff.height + jitter0;
            const float top1 = foot1 + cliff.height + jitter1;
            // The same jitter moves the edge up and back, so higher corners also lean further,
            // from 0.2 to 0.8 behind the foot.
            const base::Vector2 back0 = p0 + inward * (0.5f + jitter0);
            const base::Vector2 back1 = p1 + inward * (0.5f + jitter1);
            const base::Color shade = Scaled(rockColor, 0.72f + 0.45f * Grain(k, static_cast<int>(cliff.a.x), 11));
            const base::Vector3 f0{p0.x, foot0 - 0.4f, p0.y};
            const base::Vector3 f1{p1.x, foot1 - 0.4f, p1.y};
            const base::Vector3 u0{back0.x, top0, back0.y};
            const base::Vector3 u1{back1.x, top1, back1.y};
            // Each face is added twice with opposite winding, so that one copy faces each way. The
            // roofs, gables, rails and water surfaces below are doubled for the same reason.
            builder.AddQuad(f0, f1, u1, u0, shade);
            builder.AddQuad(f1, f0, u0, u1, shade);
            // The top, running back to the ground behind the face.
            const base::Vector2 rear0 = p0 + inward * 1.5f;
            const base::Vector2 rear1 = p1 + inward * 1.5f;
            // The rear edge ends 0.1 under the terrain, which closes the seam between rock and
            // ground.
            const base::Vector3 r0 = OnGround(world, rear0, -0.1f);
            const base::Vector3 r1 = OnGround(world, rear1, -0.1f);
            builder.AddQuad(u0, u1, r1, r0, Scaled(shade, 1.05f));
            builder.AddQuad(u1, u0, r0, r1, Scaled(shade, 1.05f));
        }
    }
}

void AddBuildings(const content::World& world, content::ModelBuilder& builder) {
    for (const content::Building& building : world.buildings) {
        const base::Vector3 axis{building.axis.x, 0.0f, building.axis.y};
        const float floor = building.centre.y;
        // The box reaches from 1 below the floor to the full height above it, so the walls still
        // meet the ground on a slope. With a height of 4 the centre is at floor + 1.5 and the half
        // height 2.5, giving -1 to 4.
        builder.AddTurnedBox({building.centre.x, floor + building.height * 0.5f - 0.5f, building.centre.z}, axis,
                             {building.halfLength, building.height * 0.5f + 0.5f, building.halfWidth}, wallColor);
        // A gable roof along the long axis.
        const base::Vector3 across{-axis.z, 0.0f, axis.x};
        // The middle of the wall tops, from which the roof is measured. For a half width of 3 the
        // ridge is 2.4 higher, while the eaves reach 3.4 out and hang 0.2 lower.
        const base::Vector3 base{building.centre.x, floor + building.height, building.centre.z};
        const base::Vector3 along = axis * (building.halfLength + 0.3f);
        const base::Vector3 side = across * (building.halfWidth + 0.4f);
        const base::Vector3 ridge{0.0f, building.halfWidth * 0.8f, 0.0f};
        const base::Vector3 eave{0.0f, -0.2f, 0.0f};
        // One turn of the loop makes the roof slope on one side and the gable at one end; s picks
        // both.
        for (const float s : {-1.0f, 1.0f}) {
            builder.AddQuad(base - along + side * s + eave, base + along + side * s + eave, base + along + ridge,
                            base - along + ridge, roofColor);
            builder.AddQuad(base + along + side * s + eave, base - along + side * s + eave, base - along + ridge,
                            base + along + ridge, roofColor);
            // The gable stands at the end of the roof, 0.3 beyond the wall box, and is slightly
            // narrower than the eaves.
            builder.AddTriangle(base + along * s - side * 0.95f, base + along * s + side * 0.95f,
                                base + along * s + ridge, wallColor);
            builder.AddTriangle(base + along * s + side * 0.95f, base + along * s - side * 0.95f,
                                base + along * s + ridge, wallColor);
        }
    }
}

void AddRuins(const content::World& world, content::ModelBuilder& builder) {
    for (const content::Ruin& ruin : world.ruins) {
        const base::Vector3 axis{ruin.axis.x, 0.0f, ruin.axis.y};
        const base::Vector3 across{-axis.z, 0.0f, axis.x};
        const base::Vector3 centre = ruin.centre;
        // Used below as a half extent, so the walls come out 0.5 thick.
        constexpr float thickness = 0.25f;
        // Four walls broken into stretches of uneven height, with gaps where stones have fallen.
        const std::array<std::array<base::Vector3, 2>, 4> walls{{
            {centre - axis * ruin.halfLength - across * ruin.halfWidth,
             centre + axis * ruin.halfLength - across * ruin.halfWidth},
            {centre + axis * ruin.halfLength - across * ruin.halfWidth,
             centre + axis * ruin.halfLength + across * ruin.halfWidth},
            {centre + axis * ruin.halfLength + across * ruin.halfWidth,
             centre - axis * ruin.halfLength + across * ruin.halfWidth},
            {centre - axis * ruin.halfLength + across * ruin.halfWidth,
             centre - axis * ruin.halfLength - across * ruin.halfWidth},
        }};
        // Counts on through all four walls, gaps included. Restarting it at each wall would repeat
        // the same pattern of gaps and heights on every side.
        int stretch = 0;
        for (const auto& wall : walls) {
            const base::Vector3 from = wall[0];
            const base::Vector3 to = wall[1];
            const float length = (to - from).Magnitude();
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / 1.2f)));
            // The lower limit avoids a division by zero for a wall without length.
            const base::Vector3 direction = (to - from) / std::max(length, 0.01f);
            for (int k = 0; k < pieces; ++k, ++stretch) {
                // One value decides everything about the stretch: below 0.2 it is a gap, and
                // otherwise it sets the height, from 0.44 of the wall height up to all of it, and
                // a lighter shade the taller it stands.
                const float fallen = Grain(stretch, static_cast<int>(centre.x), 12);
                if (fallen < 0.2f) {
                    continue;
                }
                const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(pieces);
                const base::Vector3 middle = from + (to - from) * t;
                const float ground = world.heights.HeightAt(middle.x, middle.z);
                const float height = ruin.wallHeight * (0.3f + 0.7f * fallen);
                // Each stretch follows the terrain at its own middle and reaches 0.4 below it,
                // while its top is exactly height above.
                builder.AddTurnedBox({middle.x, ground + height * 0.5f - 0.2f, middle.z}, direction,
                                     {length / static_cast<float>(pieces) * 0.5f, height * 0.5f + 0.2f, thickness},
                                     Scaled(ruinColor, 0.9f + 0.2f * fallen));
            }
        }
    }
}

// Draws fences flagged isEdge as well, although WorldPhysics makes no wall from their points and
// uses the world's edge pieces instead.
void AddFences(const content::World& world, content::ModelBuilder& builder) {
    for (const content::Fence& fence : world.fences) {
        for (size_t k = 0; k + 1 < fence.points.size(); ++k) {
            const base::Vector2 a = fence.points[k];
            const base::Vector2 b = fence.points[k + 1];
            const float length = (b - a).Magnitude();
            if (length <= 0.0f) {
                continue;
            }
            // Posts stand at most 2.5 apart: a stretch of 6 gets three spans of 2 and four posts.
            const int spans = std::max(1, static_cast<int>(std::ceil(length / 2.5f)));
            // Runs one past the last span to set the closing post, which has no rails after it. At
            // a bend, the closing post of one stretch and the first of the next coincide.
            for (int s = 0; s <= spans; ++s) {
                const base::Vector2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(spans));
                const base::Vector3 foot = OnGround(world, p);
                // The post starts 0.2 below the ground and ends at the fence's height.
                builder.AddBox(foot + base::Vector3{0.0f, fence.height * 0.5f - 0.1f, 0.0f},
                               {0.05f, fence.height * 0.5f + 0.1f, 0.05f}, woodColor);
                if (s == spans) {
                    continue;
                }
                const base::Vector2 q = a + (b - a) * (static_cast<float>(s + 1) / static_cast<float>(spans));
                const base::Vector3 next = OnGround(world, q);
                // Rails run from foot to foot at the same share of the height, so they slope with
                // the ground. A fence 1.2 high has them at 0.54 and 1.08.
                for (const float rail : {0.45f, 0.9f}) {
                    const float level = rail * fence.height;
                    const base::Vector3 r0 = foot + base::Vector3{0.0f, level, 0.0f};
                    const base::Vector3 r1 = next + base::Vector3{0.0f, level, 0.0f};
                    const base::Vector3 up{0.0f, 0.08f, 0.0f};
                    builder.AddQuad(r0, r1, r1 + up, r0 + up, woodColor);
                    builder.AddQuad(r1, r0, r0 + up, r1 + up, woodColor);
                }
            }
        }
    }
}

// Draws ponds as flat fans, streams as ribbons and bridges as wooden boxes. Unlike WorldPhysics,
// it takes every pond and stream, not just lakes and rivers.
void AddWater(const content::World& world, content::ModelBuilder& builder) {
    for (const content::Pond& pond : world.ponds) {
        // The surface reaches past the outline; the banks rise out of it where the basin ends.
        const base::Vector3 axis{pond.axis.x, 0.0f, pond.axis.y};
        const base::Vector3 across{-axis.z, 0.0f, axis.x};
        const base::Vector3 centre{pond.centre.x, pond.level, pond.centre.y};
        constexpr int sides = 32;
        // Each half axis grows by 15 percent and then by 1 more, so a half length of 10 reaches
        // 12.5.
        const float grow = 1.15f;
        for (int s = 0; s < sides; ++s) {
            const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / sides;
            const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s + 1) / sides;
            const base::Vector3 p0 = centre + axis * (std::cos(a0) * pond.halfLength * grow + 1.0f * std::cos(a0)) +
                                     across * (std::sin(a0) * pond.halfWidth * grow + 1.0f * std::sin(a0));
            const base::Vector3 p1 = centre + axis * (std::cos(a1) * pond.halfLength * grow + 1.0f * std::cos(a1)) +
                                     across * (std::sin(a1) * pond.halfWidth * grow + 1.0f * std::sin(a1));
            builder.AddTriangle(centre, p1, p0, waterColor);
            builder.AddTriangle(centre, p0, p1, waterColor);
        }
    }
    for (const content::Stream& stream : world.streams) {
        // Even the narrowest stream gets a ribbon reaching 0.7 to each side; one 2 wide reaches
        // 1.3.
        const float half = std::max(stream.width * 0.5f, 0.4f) + 0.3f;
        for (size_t k = 0; k + 1 < stream.points.size(); ++k) {
            const base::Vector3 a = stream.points[k];
            const base::Vector3 b = stream.points[k + 1];
            base::Vector3 along = b - a;
            // Flattened so that the ribbon is level across its width, while the end points keep
            // their heights and let the water descend. A segment without horizontal length has no
            // direction to normalise and is skipped.
            along.y = 0.0f;
            if (along.SqrMagnitude() <= 0.0f) {
                continue;
            }
            along = along.Normalized();
            const base::Vector3 side = base::Vector3{-along.z, 0.0f, along.x} * half;
            const base::Vector3 lift{0.0f, 0.04f, 0.0f};
            // Segments overlap a little so their joints do not open on bends.
            const base::Vector3 a0 = a - along * 0.3f + lift;
            const base::Vector3 b0 = b + along * 0.3f + lift;
            builder.AddQuad(a0 - side, b0 - side, b0 + side, a0 + side, waterColor);
            builder.AddQuad(a0 + side, b0 + side, b0 - side, a0 - side, waterColor);
        }
    }
    for (const content::Crossing& crossing : world.crossings) {
        if (crossing.kind != content::CrossingKind::Bridge) {
            continue;
        }
        base::Vector3 along = crossing.b - crossing.a;
        const float length = along.Magnitude();
        if (length <= 0.0f) {
            continue;
        }
        along = along / length;
        // The bridge is turned about the vertical only: it lies level at the mean height of its
        // two ends, even when these differ.
        const base::Vector3 flat = base::Vector3{along.x, 0.0f, along.z}.Normalized();
        const base::Vector3 middle = (crossing.a + crossing.b) * 0.5f;
        // The deck extends 0.5 past each end to meet the banks, is at least 1.5 wide, and has its
        // top 0.2 above the middle point.
        builder.AddTurnedBox(middle + base::Vector3{0.0f, 0.05f, 0.0f}, flat,
                             {length * 0.5f + 0.5f, 0.15f, std::max(crossing.width, 1.5f) * 0.5f}, woodColor);
        const base::Vector3 across{-flat.z, 0.0f, flat.x};
        for (const float s : {-1.0f, 1.0f}) {
            // A handrail above each edge of the deck, using the same minimum width so that it
            // stays in line with it.
            builder.AddTurnedBox(
                middle + across * (std::max(crossing.width, 1.5f) * 0.5f * s) + base::Vector3{0.0f, 0.8f, 0.0f}, flat,
                {length * 0.5f + 0.5f, 0.05f, 0.05f}, woodColor);
        }
    }
}

}  // namespace

// Copies the points one for one and in order, which is why the indices can be taken over
// unchanged.
engine::ModelMesh ToModelMesh(const content::ModelData& data) {
    engine::ModelMesh mesh;
    mesh.vertices.reserve(data.points.size());
    for (const content::ModelPoint& point : data.points) {
        mesh.vertices.push_back({point.position, point.normal, point.color});
    }
    mesh.indices = data.indices;
    return mesh;
}

// Adds what is seen and no colliders; those come from WorldPhysics, so both must be given the same
// world to agree.
void AddWorldView(engine::Scene& scene, const content::World& world) {
    engine::GameObject& object = scene.CreateObject("World View");
    auto& model = object.AddComponent<engine::WorldModel>();
    model.terrain = BuildTerrain(world);
    model.visibility = forestVisibility;
    AddVegetation(world, model);
    AddRocks(world, model);
    content::ModelBuilder builder;
    AddCliffs(world, builder);
    AddBuildings(world, builder);
    AddRuins(world, builder);
    AddFences(world, builder);
    AddWater(world, builder);
    // Has to come after all five functions above, since geometry added to the builder later would
    // not reach the mesh.
    model.fixedGeometry = ToModelMesh(builder.Data());
}

}  // namespace kite::game
