// A collider from a triangle mesh in its object's own axes: rocks, buildings, cliff faces.
//
// Meshes are always static: under a Rigidbody one still stays where its object's transform puts it.
#pragma once

#include <vector>

#include "base/vector3.h"
#include "engine/physics/collider.h"

namespace kite::engine {

struct MeshColliderDef {
    base::Vector3 center;
    std::vector<base::Vector3> vertices;
    // Three indices into vertices per triangle.
    std::vector<int> indices;
    bool isTrigger = false;
};

class MeshCollider final : public Collider {
public:
    // Triangles that cannot be used are dropped: a left-over index or two at the end, an index outside the
    // vertices, a vertex that is not finite, or no area. A mesh left with no triangle collides with nothing.
    explicit MeshCollider(MeshColliderDef def);

    const std::vector<base::Vector3>& Vertices() const { return vertices_; }
    // The triangles kept, three indices each.
    const std::vector<int>& Indices() const { return indices_; }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

private:
    std::vector<base::Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace kite::engine
