#include "game/world/world_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "content/models/fixed_model.h"
#include "content/models/rock_model.h"
#include "content/models/surface_grain.h"
#include "content/models/tree_model.h"
#include "content/world/shape_math.h"
#include "engine/core/engine.h"
#include "engine/render/world_model.h"
#include "game/world/game_content.h"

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

constexpr base::Color pathColor = Rgb(190, 164, 118);
constexpr base::Color roadColor = Rgb(158, 152, 140);

// How far one sees in the forest under a clear sky; trees and undergrowth cut it further.
constexpr float forestVisibility = 140.0f;

// Heights summed over every rectangle from the south-west corner, so that the mean over any square is four reads.
class HeightSums {
public:
    explicit HeightSums(const content::Heightfield& heights)
        : width_(heights.Width()),
          depth_(heights.Depth()),
          sums_(static_cast<size_t>(width_ + 1) * static_cast<size_t>(depth_ + 1), 0.0) {
        for (int j = 0; j < depth_; ++j) {
            double row = 0.0;
            for (int i = 0; i < width_; ++i) {
                row += heights.CellHeight(i, j);
                At(i + 1, j + 1) = At(i + 1, j) + row;
            }
        }
    }

    // The mean height of the square of samples within reach of (i, j), cut at the edges.
    float MeanAround(int i, int j, int reach) const {
        const int i0 = std::max(i - reach, 0);
        const int i1 = std::min(i + reach + 1, width_);
        const int j0 = std::max(j - reach, 0);
        const int j1 = std::min(j + reach + 1, depth_);
        const double sum = At(i1, j1) - At(i0, j1) - At(i1, j0) + At(i0, j0);
        return static_cast<float>(sum / static_cast<double>((i1 - i0) * (j1 - j0)));
    }

private:
    double& At(int i, int j) {
        return sums_[static_cast<size_t>(j) * static_cast<size_t>(width_ + 1) + static_cast<size_t>(i)];
    }
    double At(int i, int j) const {
        return sums_[static_cast<size_t>(j) * static_cast<size_t>(width_ + 1) + static_cast<size_t>(i)];
    }

    int width_;
    int depth_;
    std::vector<double> sums_;
};

// How much lighter (above 0) or darker a sample is drawn for standing above or below the ground around it. Two
// reaches: a few metres for pits, knolls and boulder hollows, some ten metres for the landforms a runner reads from
// a distance (spurs, re-entrants, depressions, saddles), which the sun alone shades too little to see.
float ReliefShade(const HeightSums& sums, float here, int i, int j) {
    constexpr int nearReach = 3;
    constexpr int farReach = 9;
    constexpr float nearGain = 0.5f;
    constexpr float farGain = 0.25f;
    constexpr float strongest = 0.3f;
    const float near = here - sums.MeanAround(i, j, nearReach);
    const float far = here - sums.MeanAround(i, j, farReach);
    return std::clamp(near * nearGain + far * farGain, -strongest, strongest);
}

// Patches of a few metres, lighter and darker, that let the eye follow the ground's lie into the distance: a grain
// hashed on a coarse lattice and blended smoothly between its points.
float PatchGrain(int i, int j) {
    constexpr int patch = 4;
    const int ci = i / patch;
    const int cj = j / patch;
    const float fx = static_cast<float>(i - ci * patch) / patch;
    const float fz = static_cast<float>(j - cj * patch) / patch;
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sz = fz * fz * (3.0f - 2.0f * fz);
    const float south = std::lerp(content::SurfaceGrain(ci, cj, 5), content::SurfaceGrain(ci + 1, cj, 5), sx);
    const float north = std::lerp(content::SurfaceGrain(ci, cj + 1, 5), content::SurfaceGrain(ci + 1, cj + 1, 5), sx);
    return std::lerp(south, north, sz);
}

engine::TerrainGrid BuildTerrain(const content::World& world) {
    const content::Heightfield& heights = world.heights;
    engine::TerrainGrid terrain;
    terrain.origin = heights.Origin();
    terrain.spacing = content::Heightfield::cellSize;
    terrain.width = heights.Width();
    terrain.depth = heights.Depth();
    terrain.heights = heights.Heights();
    terrain.colors.resize(terrain.heights.size());
    const HeightSums sums(heights);
    for (int j = 0; j < terrain.depth; ++j) {
        for (int i = 0; i < terrain.width; ++i) {
            const base::Vector2 p = heights.SamplePosition(i, j);
            const GroundClass ground = world.ground.ClassAt(p.x + 0.5f, p.y + 0.5f);
            base::Color color = groundColors[static_cast<size_t>(ground)];
            // Hollows darker and crests lighter, so the ground's shapes read even in flat light.
            const float relief = ReliefShade(sums, heights.CellHeight(i, j), i, j);
            const float roadCalm = ground == GroundClass::Road ? 0.3f : 1.0f;
            const float grain = (0.94f + 0.12f * content::SurfaceGrain(i, j, 1) * roadCalm) *
                                (0.9f + 0.2f * PatchGrain(i, j) * roadCalm);
            color = content::ScaledColor(color, (1.0f + relief) * grain);
            terrain.colors[static_cast<size_t>(j) * static_cast<size_t>(terrain.width) + static_cast<size_t>(i)] =
                color;
        }
    }
    // Tracks narrower than a cell still show: the ground along each is worn to the track's colour.
    for (const content::Track& track : world.tracks) {
        const base::Color color = track.kind == content::TrackKind::Road ? roadColor : pathColor;
        const float half = std::max(track.width * 0.5f, 0.6f);
        for (size_t k = 0; k + 1 < track.points.size(); ++k) {
            const base::Vector2 a = track.points[k];
            const base::Vector2 b = track.points[k + 1];
            const base::Vector2 lo{std::min(a.x, b.x) - half - 1.0f, std::min(a.y, b.y) - half - 1.0f};
            const base::Vector2 hi{std::max(a.x, b.x) + half + 1.0f, std::max(a.y, b.y) + half + 1.0f};
            const content::Heightfield::Range range = heights.SamplesIn(lo, hi);
            for (int j = range.jBegin; j < range.jEnd; ++j) {
                for (int i = range.iBegin; i < range.iEnd; ++i) {
                    const float distance = content::DistanceToSegment(heights.SamplePosition(i, j), a, b);
                    const float cover = std::clamp(half + 0.5f - distance, 0.0f, 1.0f);
                    if (cover > 0.0f) {
                        base::Color& sample =
                            terrain.colors[static_cast<size_t>(j) * static_cast<size_t>(terrain.width) +
                                           static_cast<size_t>(i)];
                        sample = base::Color::Lerp(
                            sample, content::ScaledColor(color, 0.94f + 0.1f * content::SurfaceGrain(i, j, 2)), cover);
                    }
                }
            }
        }
    }
    return terrain;
}

engine::PlacedModel Placed(std::string name, base::Mesh nearMesh, base::Mesh farMesh, float farDistance,
                           float maxDistance) {
    engine::PlacedModel placed;
    placed.name = std::move(name);
    placed.nearMesh = std::move(nearMesh);
    placed.farMesh = std::move(farMesh);
    placed.farDistance = farDistance;
    placed.maxDistance = maxDistance;
    return placed;
}

float YawOf(float x, float z) {
    return content::SurfaceGrain(static_cast<int>(std::floor(x * 7.0f)), static_cast<int>(std::floor(z * 7.0f)), 3) *
           2.0f * std::numbers::pi_v<float>;
}

void AddVegetation(const content::World& world, engine::Landscape& model) {
    constexpr std::array<content::TreeKind, 4> kinds{content::TreeKind::Pine, content::TreeKind::Spruce,
                                                     content::TreeKind::Birch, content::TreeKind::Oak};
    constexpr std::array<const char*, 4> names{"pine", "spruce", "birch", "oak"};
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
        model.models[firstTree + static_cast<size_t>(tree.kind)].placements.push_back(placement);
    }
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
    constexpr int cellStep = 3;
    for (int j = 0; j < ground.Depth(); j += cellStep) {
        for (int i = 0; i < ground.Width(); i += cellStep) {
            const GroundClass cell = ground.CellClass(i, j);
            const float chance = cell == GroundClass::Fight     ? 0.9f
                                 : cell == GroundClass::Walk    ? 0.55f
                                 : cell == GroundClass::SlowRun ? 0.22f
                                 : cell == GroundClass::Marsh   ? 0.5f
                                                                : 0.0f;
            if (content::SurfaceGrain(i, j, 4) >= chance) {
                continue;
            }
            const base::Vector2 centre = ground.CellCentre(i, j);
            const float x = centre.x + (content::SurfaceGrain(i, j, 5) - 0.5f) * static_cast<float>(cellStep);
            const float z = centre.y + (content::SurfaceGrain(i, j, 6) - 0.5f) * static_cast<float>(cellStep);
            const float y = world.heights.HeightAt(x, z);
            if (cell == GroundClass::Marsh) {
                const float size = 0.8f + 0.6f * content::SurfaceGrain(i, j, 7);
                reeds.placements.push_back({{x, y, z}, YawOf(x, z), {size, size * 1.1f, size}});
                continue;
            }
            const float height = cell == GroundClass::Fight ? 1.8f : cell == GroundClass::Walk ? 1.3f : 0.8f;
            const float radius = 0.9f + 0.8f * content::SurfaceGrain(i, j, 8);
            bushes.placements.push_back({{x, y - 0.1f, z},
                                         YawOf(x, z),
                                         {radius, height * (0.8f + 0.4f * content::SurfaceGrain(i, j, 9)), radius}});
        }
    }
    model.models.push_back(std::move(bushes));
    model.models.push_back(std::move(reeds));
}

void AddRocks(const content::World& world, engine::Landscape& model) {
    engine::PlacedModel boulders = Placed("boulder", content::RockModel::Boulder(ModelDetail::Near),
                                          content::RockModel::Boulder(ModelDetail::Far), 40.0f, 220.0f);
    for (const content::Boulder& boulder : world.boulders) {
        boulders.placements.push_back({boulder.position,
                                       YawOf(boulder.position.x, boulder.position.z),
                                       {boulder.radius, boulder.height, boulder.radius * 0.9f}});
    }
    model.models.push_back(std::move(boulders));
}

}  // namespace

engine::LandscapeRef BuildLandscape(const content::World& world) {
    auto landscape = std::make_shared<engine::Landscape>();
    landscape->terrain = BuildTerrain(world);
    landscape->visibility = forestVisibility;
    AddVegetation(world, *landscape);
    AddRocks(world, *landscape);
    landscape->fixedGeometry = content::FixedModel::Of(world);
    return landscape;
}

void AddWorldView(engine::Scene& scene, const content::World& world) {
    const engine::ContentService* installed = scene.GetEngine().Content();
    engine::LandscapeRef landscape =
        installed != nullptr ? GameContent::Of(scene.GetEngine()).LandscapeOf(world) : BuildLandscape(world);
    scene.CreateObject("World View").AddComponent<engine::WorldModel>(std::move(landscape));
}

}  // namespace kite::game
