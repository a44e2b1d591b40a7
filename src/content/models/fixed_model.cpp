/*
 * Builds one mesh of the world's fixed things: cliffs, buildings, ruins, fences, water and
 * bridges. Each helper reads its own list from the world and appends coloured triangles to one
 * shared builder, so the helpers do not depend on each other's results. Most pieces take their
 * height from the ground and start a little below it, so that slopes open no gap under them. Thin
 * surfaces are added twice with opposite winding, to be seen from both sides. Variation comes from
 * SurfaceGrain, fed with positions and piece numbers.
 */
#include "content/models/fixed_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/models/model_builder.h"
#include "content/models/surface_grain.h"
#include "content/world/feature_stamper.h"

namespace kite::content {

namespace {

constexpr base::Color Rgb(int r, int g, int b) {
    return base::Color::FromRgb8(r, g, b);
}

constexpr base::Color waterColor = Rgb(58, 82, 96);
constexpr base::Color rockColor = Rgb(118, 114, 108);
constexpr base::Color wallColor = Rgb(206, 194, 170);
constexpr base::Color roofColor = Rgb(120, 52, 40);
constexpr base::Color ruinColor = Rgb(140, 134, 124);
constexpr base::Color woodColor = Rgb(120, 96, 70);

// The second component of a 2D point is world z, and the height comes from the terrain; lift may
// be negative to sink the point.
base::Vector3 OnGround(const World& world, base::Vector2 p, float lift = 0.0f) {
    return {p.x, world.heights.HeightAt(p.x, p.y) + lift, p.y};
}

// Each piece of face rises from a little below the ground at its foot and leans back over the step behind it, its
// broken top edge standing a little above the face's height and the ground at the top of the step; a cap of rock runs
// from that edge back to the ground. The step's ground rises between the foot and the top, so the rock hides it whole.
void AddCliffs(const World& world, ModelBuilder& builder) {
    constexpr float lean = 0.5f;
    // How far behind the foot the step has risen: the cap meets the ground there.
    constexpr float rear = cliffFaceHalfWidth + cliffRiseBand + 0.5f;
    const std::vector<Cliff>& cliffs = world.cliffs;
    // Two cliffs count as one run when the first ends within a centimetre of where the second
    // begins, height included. Just neighbours in the list are compared, so a run has to be stored
    // in order, end to start.
    const auto joins = [](const Cliff& first, const Cliff& second) {
        return (second.a - first.b).SqrMagnitude() < 1e-4f;
    };
    for (size_t c = 0; c < cliffs.size(); ++c) {
        const Cliff& cliff = cliffs[c];
        const base::Vector2 a{cliff.a.x, cliff.a.z};
        const base::Vector2 b{cliff.b.x, cliff.b.z};
        const float length = (b - a).Magnitude();
        // Pieces are at most 1.5 long: a face of length 4 gives ceil(2.67) = 3 pieces of 1.33. The
        // minimum of one keeps the divisions below valid for a face of no length.
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / 1.5f)));
        const base::Vector2 inward = cliff.outward * -1.0f;
        // Where a face ends, with no piece of it beyond, the rock closes down to its foot.
        const bool opens = c == 0 || !joins(cliffs[c - 1], cliff);
        // The index test comes first, so the last cliff does not read past the end of the list.
        const bool closes = c + 1 == cliffs.size() || !joins(cliff, cliffs[c + 1]);
        for (int k = 0; k < pieces; ++k) {
            const float t0 = static_cast<float>(k) / static_cast<float>(pieces);
            const float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
            const base::Vector2 p0 = a + (b - a) * t0;
            const base::Vector2 p1 = a + (b - a) * t1;
            // The lower of the straight line between the cliff's ends and the real ground is used,
            // so a dip in the terrain does not leave the foot hanging.
            const float foot0 = std::min(cliff.a.y + (cliff.b.y - cliff.a.y) * t0, world.heights.HeightAt(p0.x, p0.y));
            const float foot1 = std::min(cliff.a.y + (cliff.b.y - cliff.a.y) * t1, world.heights.HeightAt(p1.x, p1.y));
            // The top edge is broken as rock weathers, the same at a point for both pieces that share it.
            const float jitter0 =
                0.1f + 0.4f * SurfaceGrain(static_cast<int>(p0.x * 3), static_cast<int>(p0.y * 3), 10);
            const float jitter1 =
                0.1f + 0.4f * SurfaceGrain(static_cast<int>(p1.x * 3), static_cast<int>(p1.y * 3), 10);
            // The back of the cap is sunk slightly into the ground, so its edge does not show as a
            // seam.
            const base::Vector3 r0 = OnGround(world, p0 + inward * rear, -0.05f);
            const base::Vector3 r1 = OnGround(world, p1 + inward * rear, -0.05f);
            const bool end0 = opens && k == 0;
            const bool end1 = closes && k + 1 == pieces;
            // The top clears both the ground behind and the face's own height. With the foot at
            // 10, a height of 3 and the ground behind at 12.5, it stands at 13 plus the jitter. At
            // an open end it drops to the foot without jitter, and the lean below is left out too,
            // which tapers the rock to nothing.
            const float top0 = end0 ? foot0 : std::max(r0.y, foot0 + cliff.height) + jitter0;
            const float top1 = end1 ? foot1 : std::max(r1.y, foot1 + cliff.height) + jitter1;
            const base::Vector2 back0 = end0 ? p0 : p0 + inward * lean;
            const base::Vector2 back1 = end1 ? p1 : p1 + inward * lean;
            // The shade varies by piece and by cliff, so neighbouring pieces can be told apart.
            const base::Color shade =
                ScaledColor(rockColor, 0.72f + 0.45f * SurfaceGrain(k, static_cast<int>(cliff.a.x), 11));
            // The face starts 0.4 under the foot, which hides its lower edge where the ground is
            // uneven between the two points.
            const base::Vector3 f0{p0.x, foot0 - 0.4f, p0.y};
            const base::Vector3 f1{p1.x, foot1 - 0.4f, p1.y};
            const base::Vector3 u0{back0.x, top0, back0.y};
            const base::Vector3 u1{back1.x, top1, back1.y};
            // The same four corners in both orders make the face visible from either side; the cap
            // below is done likewise, a little darker.
            builder.AddQuad(f0, f1, u1, u0, shade);
            builder.AddQuad(f1, f0, u0, u1, shade);
            builder.AddQuad(u0, u1, r1, r0, ScaledColor(shade, 0.9f));
            builder.AddQuad(u1, u0, r0, r1, ScaledColor(shade, 0.9f));
        }
    }
}

// Box sizes are half extents, and a building's axis is used as a unit direction along its length.
void AddBuildings(const World& world, ModelBuilder& builder) {
    for (const Building& building : world.buildings) {
        const base::Vector3 axis{building.axis.x, 0.0f, building.axis.y};
        const float floor = building.centre.y;
        // The centre is lowered by 0.5 and the half height raised by 0.5, so the walls keep their
        // top but reach 1 below the floor. At height 4 the box runs from floor - 1 to floor + 4,
        // which covers the gap on sloping ground.
        builder.AddTurnedBox({building.centre.x, floor + building.height * 0.5f - 0.5f, building.centre.z}, axis,
                             {building.halfLength, building.height * 0.5f + 0.5f, building.halfWidth}, wallColor);
        // A gable roof along the long axis.
        const base::Vector3 across{-axis.z, 0.0f, axis.x};
        const base::Vector3 base{building.centre.x, floor + building.height, building.centre.z};
        // The roof overhangs the walls by 0.3 at the ends and 0.4 at the sides.
        const base::Vector3 along = axis * (building.halfLength + 0.3f);
        const base::Vector3 side = across * (building.halfWidth + 0.4f);
        // The ridge rises with the width: a half width of 5 puts it 4 above the walls. The eaves
        // hang 0.2 below the wall top.
        const base::Vector3 ridge{0.0f, building.halfWidth * 0.8f, 0.0f};
        const base::Vector3 eave{0.0f, -0.2f, 0.0f};
        for (const float s : {-1.0f, 1.0f}) {
            builder.AddQuad(base - along + side * s + eave, base + along + side * s + eave, base + along + ridge,
                            base - along + ridge, roofColor);
            builder.AddQuad(base + along + side * s + eave, base - along + side * s + eave, base - along + ridge,
                            base + along + ridge, roofColor);
            // The gables close the roof's two open ends. They stand at the end of the overhang and
            // are drawn in to 0.95 of the roof's half span, so their lower corners stay inside the
            // eaves.
            builder.AddTriangle(base + along * s - side * 0.95f, base + along * s + side * 0.95f,
                                base + along * s + ridge, wallColor);
            builder.AddTriangle(base + along * s + side * 0.95f, base + along * s - side * 0.95f,
                                base + along * s + ridge, wallColor);
        }
    }
}

void AddRuins(const World& world, ModelBuilder& builder) {
    for (const Ruin& ruin : world.ruins) {
        const base::Vector3 axis{ruin.axis.x, 0.0f, ruin.axis.y};
        const base::Vector3 across{-axis.z, 0.0f, axis.x};
        const base::Vector3 centre = ruin.centre;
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
        // The count runs on from wall to wall and also past gaps, so each stretch of a ruin
        // samples the grain at a different number.
        int stretch = 0;
        for (const auto& wall : walls) {
            const base::Vector3 from = wall[0];
            const base::Vector3 to = wall[1];
            const float length = (to - from).Magnitude();
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / 1.2f)));
            // The lower bound keeps a wall of no length from dividing by zero.
            const base::Vector3 direction = (to - from) / std::max(length, 0.01f);
            for (int k = 0; k < pieces; ++k, ++stretch) {
                // One sample decides the gap, the height and the shade together. Below 0.2 the
                // stretch is missing; at 0.5 a wall height of 2 gives 2 * (0.3 + 0.35) = 1.3, and
                // taller stretches come out lighter.
                const float fallen = SurfaceGrain(stretch, static_cast<int>(centre.x), 12);
                if (fallen < 0.2f) {
                    continue;
                }
                const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(pieces);
                const base::Vector3 middle = from + (to - from) * t;
                const float ground = world.heights.HeightAt(middle.x, middle.z);
                const float height = ruin.wallHeight * (0.3f + 0.7f * fallen);
                // Each stretch follows the ground at its own middle and reaches 0.4 below it,
                // while its top stays at the computed height. The thickness is a half extent, so
                // the wall is 0.5 through.
                builder.AddTurnedBox({middle.x, ground + height * 0.5f - 0.2f, middle.z}, direction,
                                     {length / static_cast<float>(pieces) * 0.5f, height * 0.5f + 0.2f, thickness},
                                     ScaledColor(ruinColor, 0.9f + 0.2f * fallen));
            }
        }
    }
}

void AddFences(const World& world, ModelBuilder& builder) {
    for (const Fence& fence : world.fences) {
        for (size_t k = 0; k + 1 < fence.points.size(); ++k) {
            const base::Vector2 a = fence.points[k];
            const base::Vector2 b = fence.points[k + 1];
            const float length = (b - a).Magnitude();
            // Repeated points make no span and are passed over; the neighbouring stretches still
            // place a post there.
            if (length <= 0.0f) {
                continue;
            }
            // Posts stand at most 2.5 apart: a stretch of 6 gives 3 spans of 2 and, since the loop
            // includes both ends, 4 posts.
            const int spans = std::max(1, static_cast<int>(std::ceil(length / 2.5f)));
            for (int s = 0; s <= spans; ++s) {
                const base::Vector2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(spans));
                const base::Vector3 foot = OnGround(world, p);
                // The post's top is at the fence height above the ground and its foot 0.2 below
                // it.
                builder.AddBox(foot + base::Vector3{0.0f, fence.height * 0.5f - 0.1f, 0.0f},
                               {0.05f, fence.height * 0.5f + 0.1f, 0.05f}, woodColor);
                // The last post has no further post to carry rails to within this stretch.
                if (s == spans) {
                    continue;
                }
                const base::Vector2 q = a + (b - a) * (static_cast<float>(s + 1) / static_cast<float>(spans));
                const base::Vector3 next = OnGround(world, q);
                // Rails sit at fractions of the fence height: 0.54 and 1.08 on a fence of 1.2.
                // Each runs straight between the ground heights at its two posts, so the fence
                // follows the slope span by span.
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

void AddWater(const World& world, ModelBuilder& builder) {
    for (const Pond& pond : world.ponds) {
        // The surface reaches past the outline; the banks rise out of it where the basin ends.
        const base::Vector3 axis{pond.axis.x, 0.0f, pond.axis.y};
        const base::Vector3 across{-axis.z, 0.0f, axis.x};
        const base::Vector3 centre{pond.centre.x, pond.level, pond.centre.y};
        constexpr int sides = 32;
        const float grow = 1.15f;
        for (int s = 0; s < sides; ++s) {
            const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / sides;
            const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s + 1) / sides;
            // The outline is an ellipse widened by 15 percent plus 1 on each half axis: a half
            // length of 10 becomes 12.5. The surface is level, a fan of triangles round the centre
            // at the pond's height.
            const base::Vector3 p0 = centre + axis * (std::cos(a0) * pond.halfLength * grow + 1.0f * std::cos(a0)) +
                                     across * (std::sin(a0) * pond.halfWidth * grow + 1.0f * std::sin(a0));
            const base::Vector3 p1 = centre + axis * (std::cos(a1) * pond.halfLength * grow + 1.0f * std::cos(a1)) +
                                     across * (std::sin(a1) * pond.halfWidth * grow + 1.0f * std::sin(a1));
            builder.AddTriangle(centre, p1, p0, waterColor);
            builder.AddTriangle(centre, p0, p1, waterColor);
        }
    }
    for (const Stream& stream : world.streams) {
        // Narrow streams keep a visible width, and the extra 0.3 carries the water into the banks:
        // a width of 0.5 gives a half width of 0.7, a width of 3 gives 1.8.
        const float half = std::max(stream.width * 0.5f, 0.4f) + 0.3f;
        for (size_t k = 0; k + 1 < stream.points.size(); ++k) {
            const base::Vector3 a = stream.points[k];
            const base::Vector3 b = stream.points[k + 1];
            base::Vector3 along = b - a;
            // The direction is flattened so that the strip lies level from side to side while
            // still falling from point to point. Points straight above each other have no such
            // direction and are skipped before normalising.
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
    for (const Crossing& crossing : world.crossings) {
        // Fords get no deck here, just the water already drawn.
        if (crossing.kind != CrossingKind::Bridge) {
            continue;
        }
        base::Vector3 along = crossing.b - crossing.a;
        const float length = along.Magnitude();
        if (length <= 0.0f) {
            continue;
        }
        along = along / length;
        // The deck is laid level at the mean height of the two ends, even when one end is higher,
        // so its direction leaves out the slope.
        const base::Vector3 flat = base::Vector3{along.x, 0.0f, along.z}.Normalized();
        const base::Vector3 middle = (crossing.a + crossing.b) * 0.5f;
        // The deck reaches 0.5 past both ends to rest on the banks and is at least 1.5 wide. The
        // handrails below use the same minimum, which keeps them on its edges.
        builder.AddTurnedBox(middle + base::Vector3{0.0f, 0.05f, 0.0f}, flat,
                             {length * 0.5f + 0.5f, 0.15f, std::max(crossing.width, 1.5f) * 0.5f}, woodColor);
        const base::Vector3 across{-flat.z, 0.0f, flat.x};
        for (const float s : {-1.0f, 1.0f}) {
            builder.AddTurnedBox(
                middle + across * (std::max(crossing.width, 1.5f) * 0.5f * s) + base::Vector3{0.0f, 0.8f, 0.0f}, flat,
                {length * 0.5f + 0.5f, 0.05f, 0.05f}, woodColor);
        }
    }
}

}  // namespace

// The mesh is a snapshot: later changes to the world do not reach it, and it has to be built
// again. The heights must be final before this call, since the helpers place things by them.
base::Mesh FixedModel::Of(const World& world) {
    ModelBuilder builder;
    AddCliffs(world, builder);
    AddBuildings(world, builder);
    AddRuins(world, builder);
    AddFences(world, builder);
    AddWater(world, builder);
    return builder.Take();
}

}  // namespace kite::content
