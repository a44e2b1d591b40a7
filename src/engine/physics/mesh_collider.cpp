/*
 * Copies into the collider only those triangles that can collide, and notes what was left out.
 * Later code can then read the indices in threes without checking them.
 */
#include "engine/physics/mesh_collider.h"

#include <string>
#include <utility>

namespace kite::engine {

MeshCollider::MeshCollider(MeshColliderDef def)
    : Collider(ColliderShape::Mesh, def.center, def.isTrigger), vertices_(std::move(def.vertices)) {
    // Integer division rounds down to whole triangles: 7 indices give 6, with 1 left over.
    const size_t whole = def.indices.size() / 3 * 3;
    if (whole != def.indices.size()) {
        AddDefProblem(std::to_string(def.indices.size() - whole) + " indices left over after the last triangle");
    }
    const int vertexCount = static_cast<int>(vertices_.size());
    int dropped = 0;
    for (size_t i = 0; i < whole; i += 3) {
        const int a = def.indices[i];
        const int b = def.indices[i + 1];
        const int c = def.indices[i + 2];
        const auto usable = [&](int index) {
            // The range is tested first, so the vertex is read only through a valid index.
            return index >= 0 && index < vertexCount && vertices_[static_cast<size_t>(index)].IsFinite();
        };
        if (!usable(a) || !usable(b) || !usable(c)) {
            ++dropped;
            continue;
        }
        const base::Vector3 pa = vertices_[static_cast<size_t>(a)];
        const base::Vector3 normal =
            base::Vector3::Cross(vertices_[static_cast<size_t>(b)] - pa, vertices_[static_cast<size_t>(c)] - pa);
        // The cross product is zero for repeated or collinear corners. Written as a negation so
        // that a NaN, from an overflow in the product, is dropped too.
        if (!(normal.SqrMagnitude() > 0.0f)) {
            ++dropped;
            continue;
        }
        // Vertices are not compacted, so the original indices stay valid.
        indices_.insert(indices_.end(), {a, b, c});
    }
    if (dropped > 0) {
        AddDefProblem(std::to_string(dropped) + " triangles dropped: bad index, vertex not finite or no area");
    }
    if (indices_.empty()) {
        AddDefProblem("no usable triangle; the mesh collides with nothing");
    }
}

}  // namespace kite::engine
