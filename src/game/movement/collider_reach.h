// Where a collider's shape reaches in the world as its object stands now, for look-ups the physics does not make:
// spheres and capsules exactly, as a segment and the radius about it; boxes, cylinders and meshes by the box that
// bounds them along the world's axes.
#pragma once

#include <optional>

#include "base/vector3.h"

namespace kite::engine {
class Collider;
}

namespace kite::game {

// A box along the world's axes, from its least corner to its greatest.
struct AxisBox {
    base::Vector3 least;
    base::Vector3 greatest;
};

struct ColliderReach {
    // The box round the whole shape.
    AxisBox bounds;
    // Set for spheres and capsules: the shape is every point within radius of the segment from a to b.
    bool rounded = false;
    base::Vector3 a;
    base::Vector3 b;
    float radius = 0.0f;
};

// Nothing for a heightfield, which never moves with a body, or a mesh without triangles.
std::optional<ColliderReach> ReachOf(const engine::Collider& collider);

// Whether the shape and the box share some volume; touching faces do not count. A box may have its edges and
// corners rounded by a radius: the points within that radius of a box that much smaller on every side. A shape
// known only by its bounds meets the box as if it had sharp edges.
bool Overlaps(const ColliderReach& reach, const AxisBox& box, float rounding = 0.0f);

}  // namespace kite::game
