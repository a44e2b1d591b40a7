// A collider's shape as Bullet sees it, built at the object's scale, with the data the shape reads from.
#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <LinearMath/btVector3.h>

#include "base/vector3.h"

namespace kite::engine {

class Collider;

struct BulletShape {
    // Null when the collider has nothing to collide with (a mesh with no usable triangle).
    std::unique_ptr<btCollisionShape> shape;
    // From the collider's scaled centre to the shape's own origin, in the object's axes: Bullet puts a
    // heightfield's origin in the middle of its box, not at its first sample.
    btVector3 offset{0.0f, 0.0f, 0.0f};
    // The scale the shape was built at.
    base::Vector3 scale{1.0f, 1.0f, 1.0f};
    // Heightfields and meshes: they can only be static.
    bool concave = false;
    std::unique_ptr<btTriangleMesh> mesh;
    std::shared_ptr<const std::vector<float>> heights;
};

// Sizes are multiplied by the magnitude of the scale's components and kept at least minColliderSize.
BulletShape MakeBulletShape(const Collider& collider, base::Vector3 scale);

}  // namespace kite::engine
