// The walk of a dynamic body through one physics step: its convex shapes are swept through the world, slide along
// what stands in the way, step onto bumps, keep to the ground going down and fall where there is none.
//
// Up is world +y. Surfaces whose normal is within the slope limit of up are walkable ground; steeper ones act as
// walls for the walk. A contact on the rim of a step counts as ground when the face just inside it is walkable.
#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace kite::engine {

struct MoverShape {
    const btConvexShape* shape = nullptr;
    // From the body's origin to the shape's.
    btTransform local = btTransform::getIdentity();
    // A collision object with this shape outside the world, moved around for penetration tests.
    btCollisionObject* probe = nullptr;
};

struct WalkRequest {
    btVector3 start{0.0f, 0.0f, 0.0f};
    btVector3 displacement{0.0f, 0.0f, 0.0f};
    // Metres per second along y at the start of the step.
    float verticalSpeed = 0.0f;
    bool useGravity = true;
    // Acceleration along y, negative downwards.
    float gravity = -9.81f;
    float step = 0.02f;
    float stepHeight = 0.3f;
};

struct WalkResult {
    btVector3 position{0.0f, 0.0f, 0.0f};
    float verticalSpeed = 0.0f;
    bool grounded = false;
};

class BulletCharacterMover final {
public:
    // The body keeps the rotation throughout; self is the body's own object, which the sweeps pass through.
    BulletCharacterMover(btCollisionWorld& world, const btCollisionObject& self, std::vector<MoverShape> shapes,
                         const btQuaternion& rotation, float slopeLimitDegrees);

    // With gravity the walk is the displacement's horizontal part and the ground decides the height; without it the
    // body slides along the whole displacement.
    WalkResult Walk(const WalkRequest& request);

    // Walkable ground lies within a few millimetres below a body at position.
    bool IsOnGround(const btVector3& position);

private:
    struct SweepHit {
        bool hit = false;
        float fraction = 1.0f;
        btVector3 normal{0.0f, 1.0f, 0.0f};
        btVector3 point{0.0f, 0.0f, 0.0f};
    };
    struct Landing {
        bool found = false;
        btVector3 position{0.0f, 0.0f, 0.0f};
    };
    struct Fall {
        btVector3 position{0.0f, 0.0f, 0.0f};
        bool landed = false;
        bool blocked = false;
        // What is left of the vertical speed after sliding down steep surfaces.
        float speedFactor = 1.0f;
    };

    // The body's one shape when it is a capsule standing upright, else null.
    const btCapsuleShape* LoneUprightCapsule() const;
    SweepHit Sweep(const btVector3& from, const btVector3& to) const;
    // A straight up or down move over heightfields alone, answered from their triangles; false where only a sweep can
    // tell.
    bool VerticalOverGround(const btVector3& from, const btVector3& to, SweepHit& nearest) const;
    bool IsWalkable(const SweepHit& hit) const;
    btVector3 Slide(btVector3 position, const btVector3& delta, bool steepAsWalls) const;
    // Walkable ground within distance below; ground touched above highestContact does not count.
    Landing Down(const btVector3& position, float distance, float highestContact = SIMD_INFINITY) const;
    // The height of the body's lowest point.
    float Bottom(const btVector3& position) const;
    Fall Vertical(btVector3 position, float dy) const;
    Landing WalkOnGround(const btVector3& position, const btVector3& horizontal, float stepHeight) const;
    // Whether the body at position, its shape within the box, is plainly not sunk into other: a cell with no solid in
    // the box, or a heightfield that a lone upright capsule stands on or above.
    bool ClearOf(const btCollisionObject& other, const btVector3& boxMin, const btVector3& boxMax,
                 const btVector3& position) const;
    void RecoverFromPenetration(btVector3& position);

    btCollisionWorld* world_ = nullptr;
    const btCollisionObject* self_ = nullptr;
    std::vector<MoverShape> shapes_;
    btQuaternion rotation_ = btQuaternion::getIdentity();
    float minGroundNormalY_ = 0.7071f;
};

}  // namespace kite::engine
