/*
 * Reduces a collider to a simple world-space reach and tests that reach against an axis-aligned
 * box. ReachOf turns spheres and capsules into a segment with a radius, and boxes, cylinders and
 * meshes into their bounds along the world's axes; a shape it cannot reduce gives nullopt.
 * Overlaps first compares bounds, which settles the box-like reaches, and for the rounded ones
 * goes on to measure the distance from the segment to the box.
 */
#include "game/movement/collider_reach.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"

namespace kite::game {

namespace {

float Get(base::Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

base::Vector3 Abs(base::Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Keeps a collider that is flat or scaled to zero at the engine's least size, so its reach does
// not vanish.
float Sized(float value) {
    return std::max(value, engine::minColliderSize);
}

AxisBox Around(base::Vector3 centre, base::Vector3 half) {
    return {centre - half, centre + half};
}

// The segment a..b thickened by radius; a sphere passes the same point twice. The bounds take the
// lesser and greater end on each axis because a capsule may point any way.
ColliderReach Rounded(base::Vector3 a, base::Vector3 b, float radius) {
    const base::Vector3 r{radius, radius, radius};
    ColliderReach reach;
    reach.bounds = {base::Vector3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - r,
                    base::Vector3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + r};
    reach.rounded = true;
    reach.a = a;
    reach.b = b;
    reach.radius = radius;
    return reach;
}

ColliderReach Boxed(AxisBox bounds) {
    ColliderReach reach;
    reach.bounds = bounds;
    return reach;
}

// The half extents along the world's axes of a box turned by rotation.
base::Vector3 TurnedHalf(const base::Quaternion& rotation, base::Vector3 half) {
    // Each turned side adds its absolute share to every world axis. Half extents 2, 1, 1 turned 45
    // degrees about y reach 0.707 * 2 + 0.707 * 1, about 2.12, along both x and z, and still 1
    // along y.
    const base::Vector3 x = Abs(rotation * base::Vector3::Right()) * half.x;
    const base::Vector3 y = Abs(rotation * base::Vector3::Up()) * half.y;
    const base::Vector3 z = Abs(rotation * base::Vector3::Forward()) * half.z;
    return x + y + z;
}

std::optional<AxisBox> MeshBounds(const engine::MeshCollider& mesh, const engine::Transform& transform,
                                  base::Vector3 scale) {
    // Without indices the loop below would hand back its inverted starting bounds.
    if (mesh.Indices().empty()) {
        return std::nullopt;
    }
    AxisBox bounds{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    // Goes through the indices, not the vertices, so a vertex that no triangle uses does not widen
    // the bounds. The indices are used unchecked and have to lie within the vertex list.
    for (const int index : mesh.Indices()) {
        const base::Vector3 local =
            base::Vector3::Scale(mesh.Vertices()[static_cast<size_t>(index)] + mesh.Center(), scale);
        const base::Vector3 p = transform.Position() + transform.Rotation() * local;
        bounds.least = {std::min(bounds.least.x, p.x), std::min(bounds.least.y, p.y), std::min(bounds.least.z, p.z)};
        bounds.greatest = {std::max(bounds.greatest.x, p.x), std::max(bounds.greatest.y, p.y),
                           std::max(bounds.greatest.z, p.z)};
    }
    return bounds;
}

float SqrDistance(base::Vector3 p, const AxisBox& box) {
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float v = Get(p, axis);
        // How far the point lies beyond the slab on this axis, 0 within it; a point inside the box
        // thus sums to 0.
        const float out = std::max({Get(box.least, axis) - v, v - Get(box.greatest, axis), 0.0f});
        sum += out * out;
    }
    return sum;
}

// The squared distance from the segment a..b to the box. Along the segment it is convex and, between the points
// where the segment crosses a face's plane, a quadratic: the least is at one piece's own least, or an end.
float SqrDistance(base::Vector3 a, base::Vector3 b, const AxisBox& box) {
    const base::Vector3 d = b - a;
    // Room for the two ends and two face planes on each of three axes: 2 + 6 = 8.
    std::array<float, 8> cuts{0.0f, 1.0f};
    size_t count = 2;
    for (int axis = 0; axis < 3; ++axis) {
        const float step = Get(d, axis);
        // A segment that does not move along this axis crosses neither plane, and the division
        // below would be by zero.
        if (step == 0.0f) {
            continue;
        }
        for (const float plane : {Get(box.least, axis), Get(box.greatest, axis)}) {
            // From x = -2 to x = 2 past a box from -1 to 1 the cuts fall at 0.25 and 0.75.
            const float t = (plane - Get(a, axis)) / step;
            if (t > 0.0f && t < 1.0f) {
                cuts[count++] = t;
            }
        }
    }
    // At most eight cuts, sorted in place: GCC 12's optimiser warns wrongly of out-of-bounds reads in std::sort on
    // so short an array.
    for (size_t k = 1; k < count; ++k) {
        for (size_t m = k; m > 0 && cuts[m] < cuts[m - 1]; --m) {
            std::swap(cuts[m], cuts[m - 1]);
        }
    }
    // The ends also cover what the loop passes over: a segment of no length, or one whose distance
    // stays the same all along.
    float least = std::min(SqrDistance(a, box), SqrDistance(b, box));
    for (size_t k = 0; k + 1 < count; ++k) {
        // The middle tells which faces count for the piece; at a cut itself the point lies on a
        // plane and rounding could put it on either side.
        const base::Vector3 middle = a + d * ((cuts[k] + cuts[k + 1]) * 0.5f);
        // On this piece each axis is either within the box's slab or beyond one fixed face.
        float slope = 0.0f;
        float curve = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const float v = Get(middle, axis);
            const float lo = Get(box.least, axis);
            const float hi = Get(box.greatest, axis);
            if (v >= lo && v <= hi) {
                continue;
            }
            const float face = v < lo ? lo : hi;
            slope += Get(d, axis) * (Get(a, axis) - face);
            curve += Get(d, axis) * Get(d, axis);
        }
        if (curve > 0.0f) {
            // Half the derivative of the squared distance is slope + curve * t, zero at -slope /
            // curve. From (3, 0, 0) to (0, 3, 0) past a box from -1 to 1, the middle piece has
            // slope -9 and curve 18: t = 0.5, the point (1.5, 1.5, 0), squared distance 0.5. The
            // clamp holds t to the piece for which these faces were chosen.
            const float t = std::clamp(-slope / curve, cuts[k], cuts[k + 1]);
            least = std::min(least, SqrDistance(a + d * t, box));
        }
    }
    return least;
}

}  // namespace

std::optional<ColliderReach> ReachOf(const engine::Collider& collider) {
    const engine::Transform& transform = collider.GetTransform();
    const base::Vector3 scale = transform.LossyScale();
    // Sizes use the absolute scale so that mirroring does not make them negative; the centre below
    // keeps the signed scale, since mirroring does move it to the other side.
    const base::Vector3 s = Abs(scale);
    const float across = std::max(s.x, s.z);
    const base::Quaternion rotation = transform.Rotation();
    const base::Vector3 centre = transform.Position() + rotation * base::Vector3::Scale(collider.Center(), scale);
    switch (collider.Shape()) {
        case engine::ColliderShape::Sphere: {
            const float radius = static_cast<const engine::SphereCollider&>(collider).Radius();
            // A sphere stays a sphere under uneven scale, by the largest of the three: radius 0.5
            // at scale (1, 2, 1) becomes 1.
            return Rounded(centre, centre, Sized(radius * std::max(across, s.y)));
        }
        case engine::ColliderShape::Capsule: {
            const auto& capsule = static_cast<const engine::CapsuleCollider&>(collider);
            const float radius = Sized(capsule.Radius() * across);
            // At least the diameter, so the segment's half length cannot go negative. Radius 0.5
            // and height 2 leave 0.5 on each side of the centre; height 0.6 is raised to 1 and
            // both ends meet at the centre, a sphere.
            const float height = std::max(Sized(capsule.Height() * s.y), 2.0f * radius);
            const base::Vector3 half = rotation * base::Vector3::Up() * (height * 0.5f - radius);
            return Rounded(centre - half, centre + half, radius);
        }
        case engine::ColliderShape::Box: {
            const base::Vector3 size = static_cast<const engine::BoxCollider&>(collider).Size();
            const base::Vector3 half{Sized(size.x * s.x) * 0.5f, Sized(size.y * s.y) * 0.5f,
                                     Sized(size.z * s.z) * 0.5f};
            // A turned box is replaced by the upright box around it, so its reach can take in
            // space the collider itself does not fill.
            return Boxed(Around(centre, TurnedHalf(rotation, half)));
        }
        case engine::ColliderShape::Cylinder: {
            const auto& cylinder = static_cast<const engine::CylinderCollider&>(collider);
            const float radius = Sized(cylinder.Radius() * across);
            const float halfHeight = Sized(cylinder.Height() * s.y) * 0.5f;
            // Taken as a box with a square base around the circle, so the reach includes the
            // corners outside the round side.
            return Boxed(Around(centre, TurnedHalf(rotation, {radius, halfHeight, radius})));
        }
        case engine::ColliderShape::Mesh: {
            const std::optional<AxisBox> bounds =
                MeshBounds(static_cast<const engine::MeshCollider&>(collider), transform, scale);
            return bounds ? std::optional<ColliderReach>(Boxed(*bounds)) : std::nullopt;
        }
        // Callers have to tell this nullopt apart from a reach that overlaps nothing.
        case engine::ColliderShape::Heightfield:
            return std::nullopt;
    }
    return std::nullopt;
}

bool Overlaps(const ColliderReach& reach, const AxisBox& box, float rounding) {
    for (int axis = 0; axis < 3; ++axis) {
        // Bounds that merely touch do not overlap. A gap on one axis is enough to end the test
        // before the costlier distance is worked out.
        if (Get(reach.bounds.greatest, axis) <= Get(box.least, axis) ||
            Get(box.greatest, axis) <= Get(reach.bounds.least, axis)) {
            return false;
        }
    }
    if (!reach.rounded) {
        return true;
    }
    // Rounds the box's edges: the box drawn in by rounding and grown again by it has round
    // corners, so the growth can be added to the radius instead. With radius 0.5 and rounding 0.1
    // the segment has to come nearer than 0.6 to the smaller box. This needs rounding to be no
    // more than half the box's shortest side, or the inset faces would pass each other.
    const base::Vector3 inset{rounding, rounding, rounding};
    const float within = reach.radius + rounding;
    return SqrDistance(reach.a, reach.b, {box.least + inset, box.greatest - inset}) < within * within;
}

}  // namespace kite::game
