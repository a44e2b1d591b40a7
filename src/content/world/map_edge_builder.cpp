/*
 * Walks the outline, splits each side into water and fence pieces by the ground class beneath it,
 * then joins neighbouring fence pieces into fences. The ground classes must be in place before the
 * call. The edge is rebuilt each time but fences are appended, so a second call on the same world
 * adds its fences again.
 */
#include "content/world/map_edge_builder.h"

#include <cmath>

namespace kite::content {

namespace {

constexpr float sampleStep = 0.5f;

}  // namespace

void BuildMapEdge(const std::vector<base::Vector2>& outline, World& world) {
    world.edge.clear();
    if (outline.size() < 3) {
        return;
    }
    for (size_t s = 0; s < outline.size(); ++s) {
        const base::Vector2 a = outline[s];
        const base::Vector2 b = outline[(s + 1) % outline.size()];
        // Rounding up keeps samples at most half a metre apart: a 1.2 m side gets 3 steps of 0.4
        // m. The minimum of one keeps a side of no length from dividing by zero in kindAt.
        const int steps = std::max(1, static_cast<int>(std::ceil((b - a).Magnitude() / sampleStep)));
        const auto kindAt = [&](int k) {
            const base::Vector2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
            return world.ground.ClassAt(p.x, p.y) == GroundClass::Water ? EdgeKind::Water : EdgeKind::Fence;
        };
        // The side splits where the kind changes, halfway between the samples either side.
        base::Vector2 pieceStart = a;
        EdgeKind kind = kindAt(0);
        for (int k = 1; k <= steps; ++k) {
            const EdgeKind next = kindAt(k);
            if (next == kind) {
                continue;
            }
            // A change first seen at step 4 of 10 splits the side at 0.35 of its length.
            const base::Vector2 split = a + (b - a) * ((static_cast<float>(k) - 0.5f) / static_cast<float>(steps));
            world.edge.push_back({pieceStart, split, kind});
            pieceStart = split;
            kind = next;
        }
        world.edge.push_back({pieceStart, b, kind});
    }
    // One fence for each unbroken run of fence pieces, starting after a water piece when there is one.
    const size_t count = world.edge.size();
    size_t first = 0;
    for (size_t k = 0; k < count; ++k) {
        // Without this start, a fence running through the outline's first corner would be cut in
        // two: pieces fence, water, fence start at the third and give one fence. Adding count
        // before subtracting keeps the unsigned index from wrapping at k = 0.
        if (world.edge[k].kind == EdgeKind::Fence && world.edge[(k + count - 1) % count].kind == EdgeKind::Water) {
            first = k;
            break;
        }
    }
    Fence fence;
    fence.isEdge = true;
    for (size_t n = 0; n < count; ++n) {
        const EdgePiece& piece = world.edge[(first + n) % count];
        if (piece.kind == EdgeKind::Fence) {
            if (fence.points.empty()) {
                fence.points.push_back(piece.a);
            }
            // Each piece begins where the last one ended, so only its end is added. With no water
            // at all, the fence ends on the corner it started from.
            fence.points.push_back(piece.b);
            continue;
        }
        if (!fence.points.empty()) {
            world.fences.push_back(fence);
            fence.points.clear();
        }
    }
    if (!fence.points.empty()) {
        world.fences.push_back(fence);
    }
}

}  // namespace kite::content
