// The rigid bodies in the Bullet world, and the requests scripts make of them.
//
// Before Bullet steps, each body is rebuilt when its settings or colliders changed, taken out while its object is
// inactive and teleported where scripts set its transform; then its requests apply: rotation, velocity, the walk (the
// character mover sweeps a dynamic body's solids through the world) or the kinematic move, then forces. After Bullet
// steps, objects follow their bodies, a body that left the world is put back where it last stood, and the Rigidbody
// learns its velocity and whether it stands on walkable ground.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "base/quaternion.h"
#include "base/vector3.h"
#include "engine/physics/bullet/bullet_colliders.h"
#include "engine/physics/bullet/bullet_dynamics_world.h"
#include "engine/physics/transform_chain.h"

namespace kite::base {
class Log;
}

namespace kite::engine {

class Collider;
class GameObject;
class Rigidbody;

inline constexpr float gravityY = -9.81f;

struct BulletBody {
    // Null once the body has been removed; the entry goes at the next sync.
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::unique_ptr<btRigidBody> body;
    std::vector<BulletCollider*> solids;
    std::vector<BulletCollider*> triggers;
    bool inWorld = false;
    bool dirty = true;
    bool builtKinematic = false;
    bool builtFreeze = false;
    bool builtGravity = false;
    float builtMass = 0.0f;
    TransformChain chain;
    btTransform lastGood = btTransform::getIdentity();
    // The rotation as the engine last set it; a body that cannot turn keeps it exactly.
    base::Quaternion rotation;
    bool walking = false;
    float walkVerticalSpeed = 0.0f;
    bool walkGrounded = false;
};

class BulletBodies final {
public:
    BulletBodies(base::Log& log, BulletDynamicsWorld& world, BulletColliders& colliders);
    BulletBodies(const BulletBodies&) = delete;
    BulletBodies& operator=(const BulletBodies&) = delete;

    void Add(Rigidbody& rigidbody);
    void Remove(const Rigidbody& rigidbody);
    bool AnyRemoved() const { return anyRemoved_; }
    // Removed bodies leave Bullet's world; their entries stay until EraseRemoved, for the colliders to let go of them.
    void TakeOutRemoved();
    void EraseRemoved();
    void RemoveFromWorld(BulletBody& entry);

    // The body a collider moves with, if any. A world keeps thousands of colliders on a few objects, so one pass
    // asks each object once and remembers the answer in known.
    BulletBody* Of(const Collider& collider, std::unordered_map<const GameObject*, BulletBody*>& known) const;

    // Before Bullet steps: builds, places and applies the requests of every body.
    void Sync(float step);
    // After Bullet steps: objects follow their bodies.
    void Finish();

    // In the order they were taken in.
    const std::vector<std::unique_ptr<BulletBody>>& Entries() const { return bodies_; }

private:
    void Rebuild(BulletBody& entry);
    // A request counts if the object's transform, as scripts left it, still stands where it stood when the request
    // was made.
    void ApplyRequests(BulletBody& entry, base::Vector3 scriptPosition, base::Quaternion scriptRotation, float step);
    void PlaceColliders(BulletBody& entry);
    void Warn(const std::string& line) const;

    base::Log* log_ = nullptr;
    BulletDynamicsWorld* world_ = nullptr;
    BulletColliders* colliders_ = nullptr;
    std::vector<std::unique_ptr<BulletBody>> bodies_;
    std::unordered_map<const Rigidbody*, BulletBody*> lookup_;
    bool anyRemoved_ = false;
};

}  // namespace kite::engine
