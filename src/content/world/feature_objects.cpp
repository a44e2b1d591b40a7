/*
 * Places objects on finished ground: each position takes its height from the heightfield at the
 * moment of the call, so all stamping must be done before. BuildFeatureObjects picks by symbol
 * what a planned feature adds to the World, and boulder fields and cliffs spread several pieces
 * over their footprint. Their random details come from the feature's own seed, so the same plan
 * and ground give the same objects. Results are appended to the World's lists, so a second call
 * would add them again.
 */
#include "content/world/feature_objects.h"

#include <algorithm>
#include <cmath>

#include "base/mathf.h"
#include "base/rng.h"
#include "content/world/feature_stamper.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

base::Vector3 OnGround(const Heightfield& heights, base::Vector2 p) {
    return {p.x, heights.HeightAt(p.x, p.y), p.y};
}

Boulder MakeBoulder(const Heightfield& heights, base::Vector2 p, float radius, float height) {
    // Set a little into the ground, as boulders lie.
    base::Vector3 position = OnGround(heights, p);
    position.y -= 0.1f * radius;
    return {position, radius, height};
}

void BoulderField(const PlannedFeature& feature, const Heightfield& heights,
                  const std::vector<CatalogueAnchor>& anchors, World& world) {
    const Footprint& f = feature.footprint;
    base::Rng rng(feature.seed);
    const float area = base::pi * f.halfLength * f.halfWidth;
    // One boulder per 14 square metres: half-axes of 12 and 8 m give an area of about 302 and 21
    // boulders, while 9 by 5.4 m gives 10, raised to 12.
    const int count = std::clamp(static_cast<int>(area / 14.0f), 12, 60);
    std::vector<base::Vector2> placed;
    // Eight tries per wanted boulder bound the loop, so a tight field may end with fewer than
    // count.
    for (int attempt = 0; attempt < count * 8 && static_cast<int>(placed.size()) < count; ++attempt) {
        const base::Vector2 local{rng.Range(-f.halfLength, f.halfLength), rng.Range(-f.halfWidth, f.halfWidth)};
        const float radius = rng.Range(0.3f, 0.7f);
        // The floor of 0.5 keeps the upper bound above 0.4 for a feature of little or no size.
        const float height = rng.Range(0.4f, std::max(0.5f, feature.size));
        const base::Vector2 p = f.ToWorld(local);
        // Spots are drawn from the box around the footprint; this drops the ones in its corners,
        // outside the outline.
        if (f.NormalisedRadius(p) > 1.0f) {
            continue;
        }
        const bool crowded = std::any_of(placed.begin(), placed.end(),
                                         [&](base::Vector2 q) { return (q - p).SqrMagnitude() < 2.2f * 2.2f; });
        const bool onAnchor = std::any_of(anchors.begin(), anchors.end(), [&](const CatalogueAnchor& anchor) {
            return (base::Vector2(anchor.position.x, anchor.position.z) - p).SqrMagnitude() < 2.5f * 2.5f;
        });
        if (crowded || onAnchor) {
            continue;
        }
        placed.push_back(p);
        world.boulders.push_back(MakeBoulder(heights, p, radius, height));
    }
}

// The rock along a cliff's foot, in short pieces as high as the step behind them, as far as the step stands a face.
void RockFaces(const PlannedFeature& feature, const Heightfield& heights, World& world) {
    const Footprint& f = feature.footprint;
    const base::Vector2 outward = RightOf(f.axis);
    constexpr float pieceLength = 1.5f;
    const float reach = CliffReach(f.halfLength, feature.size);
    // Rounding up keeps pieces at 1.5 m or less, so a reach of 10 m gives 14 pieces of about 1.43
    // m. The minimum of one keeps the division below from dividing by zero.
    const int pieces = std::max(1, static_cast<int>(std::ceil(2.0f * reach / pieceLength)));
    const float step = 2.0f * reach / static_cast<float>(pieces);
    for (int k = 0; k < pieces; ++k) {
        const float u0 = -reach + step * static_cast<float>(k);
        const float u1 = u0 + step;
        // The step's height at the piece's middle stands for the whole piece; where it is too low
        // for a face, no rock is built.
        const float height = CliffStepAt((u0 + u1) * 0.5f, f.halfLength, feature.size);
        if (height < cliffLeastFace) {
            continue;
        }
        const base::Vector2 a = f.centre + f.axis * u0 + outward * cliffFaceHalfWidth;
        const base::Vector2 b = f.centre + f.axis * u1 + outward * cliffFaceHalfWidth;
        world.cliffs.push_back({OnGround(heights, a), OnGround(heights, b), height, outward});
    }
    // Rocks fallen from the face lie at its foot.
    base::Rng rng(feature.seed);
    // Half-lengths of 5 and 14 m give 2 and 4 rocks.
    const int debris = 2 + static_cast<int>(f.halfLength / 6.0f);
    for (int k = 0; k < debris; ++k) {
        const float u = rng.Range(-0.7f, 0.7f) * f.halfLength;
        const float out = cliffFaceHalfWidth + rng.Range(1.2f, 3.0f);
        const float radius = rng.Range(0.3f, 0.6f);
        world.boulders.push_back(
            MakeBoulder(heights, f.centre + f.axis * u + outward * out, radius, radius * rng.Range(1.0f, 1.6f)));
    }
}

}  // namespace

void BuildFeatureObjects(const std::vector<PlannedFeature>& features, const Heightfield& heights,
                         const std::vector<CatalogueAnchor>& anchors, World& world) {
    for (const PlannedFeature& feature : features) {
        const Footprint& f = feature.footprint;
        switch (feature.symbol) {
            case Symbol::Boulder:
                world.boulders.push_back(MakeBoulder(heights, f.centre, f.halfLength, feature.size));
                break;
            case Symbol::BoulderField:
                BoulderField(feature, heights, anchors, world);
                break;
            case Symbol::Cliff:
                RockFaces(feature, heights, world);
                break;
            case Symbol::Ruin:
                world.ruins.push_back({OnGround(heights, f.centre), f.axis, f.halfLength, f.halfWidth, feature.size});
                break;
            case Symbol::DistinctiveTree: {
                Tree tree;
                tree.position = OnGround(heights, f.centre);
                // The seed's lowest bit picks the kind, so the tree stays the same from run to
                // run. At 26 m an oak's crown radius is about 8.6 m and a pine's 5.7 m.
                tree.kind = (feature.seed & 1u) != 0u ? TreeKind::Oak : TreeKind::Pine;
                tree.height = feature.size;
                tree.trunkRadius = f.halfLength;
                tree.crownRadius = feature.size * (tree.kind == TreeKind::Oak ? 0.33f : 0.22f);
                world.trees.push_back(tree);
                break;
            }
            default:
                break;
        }
    }
}

void BuildManMadeObjects(const WorldDescription& description, const Heightfield& heights, World& world) {
    for (const BuildingDef& def : description.buildings) {
        world.buildings.push_back({OnGround(heights, def.centre), HeadingDirection(def.headingDegrees), def.halfLength,
                                   def.halfWidth, def.height});
    }
    for (const FenceDef& def : description.fences) {
        Fence fence;
        fence.points = def.points;
        world.fences.push_back(std::move(fence));
    }
}

}  // namespace kite::content
