// The colliders in the Bullet world, kept in step with their objects.
//
// A static solid is a child of the compound of its cell of the ground (BulletStaticCells); a static trigger,
// heightfield or mesh is a still object in Bullet's broadphase; both are placed from their transforms. A collider under
// a body moves with it: its solid is a child of the body's compound shape (and a probe outside the world for the walk),
// its trigger an object that the body sync places. A sync looks only at colliders that were just taken in, that sit
// under objects whose transform, parent, active flag or colliders changed, or that are still settling; after a body
// came or went it looks at all of them, since each may now move with another body. They go in the order they were taken
// in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/bullet_dynamics_world.h"
#include "engine/physics/bullet/bullet_shape.h"
#include "engine/physics/bullet/bullet_static_cells.h"
#include "engine/physics/transform_chain.h"

namespace kite::base {
class Log;
}

namespace kite::engine {

class BulletBodies;
class Collider;
class Component;
class GameObject;
class Scene;
struct BulletBody;

// Bullet multiplies the frictions of the two surfaces; at 1 a body at rest stays put on slopes up to 45 degrees.
inline constexpr float surfaceFriction = 1.0f;

enum class ColliderRole { None, Static, BodySolid, BodyTrigger };

struct BulletCollider {
    // Null once the collider has been removed; the entry goes at the next sync.
    Collider* collider = nullptr;
    // The order it was taken in.
    uint64_t serial = 0;
    BulletShape shape;
    bool shapeBuilt = false;
    // In the world for static triggers, heightfields, meshes and body triggers; a probe outside it for static solids,
    // which stand in their cell, and for a body's solid colliders.
    std::unique_ptr<btCollisionObject> object;
    // The cell a static solid in the world stands in, and its child there.
    StaticCell* cell = nullptr;
    int child = -1;
    BulletBody* body = nullptr;
    ColliderRole role = ColliderRole::None;
    bool inWorld = false;
    bool active = false;
    bool builtTrigger = false;
    bool needsBuild = true;
    // Moved since its body was last looked for: it may have been put under another one.
    bool needsAttachCheck = false;
    // Has had a pose inside the world; until then a static collider stays out of it.
    bool placed = false;
    bool loggedPose = false;
    bool loggedConcave = false;
    // In the list of entries the next sync looks at.
    bool queued = false;
    // A static collider's chain runs to the root, a body collider's up to its body's object.
    TransformChain chain;
    btTransform localToBody = btTransform::getIdentity();
};

class BulletColliders final {
public:
    BulletColliders(Scene& scene, BulletDynamicsWorld& world);
    BulletColliders(const BulletColliders&) = delete;
    BulletColliders& operator=(const BulletColliders&) = delete;

    void Add(Collider& collider);
    // Before Bullet's world goes: every collider leaves it.
    void TakeAllOut();
    void Remove(const Collider& collider);
    // A body came or went: the next sync has every collider look for its body again.
    void BodiesChanged() { attachmentsChanged_ = true; }

    // Drops what was removed, then takes in what was added or changed since the last sync.
    void Sync(BulletBodies& bodies);
    // A collider moved in the last sync and may have been put under another body: a second sync finds it.
    bool NeedsAnotherSync() const { return anyAttachCheck_; }

    // A shape built again at the collider's scale now; its body, if any, leaves the world to be rebuilt.
    void RebuildShape(BulletCollider& entry, BulletBodies& bodies);
    void SetMembership(BulletCollider& entry, bool inWorld);
    btTransform LocalToBody(const BulletCollider& entry, const BulletBody& body) const;
    // Shapes replaced during a step are kept until then, in case a body still referred to one.
    void ForgetRetiredShapes() { retiredShapes_.clear(); }

    // In the order they were taken in.
    const std::vector<std::unique_ptr<BulletCollider>>& Entries() const { return colliders_; }
    // The collider a Bullet object stands for, if it stands for one.
    static BulletCollider* EntryOf(const btCollisionObject* object);

private:
    void Purge(BulletBodies& bodies);
    // Puts the entry in the list the next sync looks at.
    void Queue(BulletCollider& entry);
    // Queues the colliders of an object and of everything under it.
    void QueueTree(const GameObject& object);
    void Build(BulletCollider& entry, BulletBody* body);
    void FollowObject(BulletCollider& entry, BulletBodies& bodies);
    btTransform ColliderPose(const BulletCollider& entry) const;
    void Warn(const std::string& line) const;

    Scene* scene_ = nullptr;
    base::Log* log_ = nullptr;
    BulletDynamicsWorld* world_ = nullptr;
    BulletStaticCells cells_;
    std::vector<std::unique_ptr<BulletCollider>> colliders_;
    // Keyed by the collider as a component, so that an object's components are looked up without a cast.
    std::unordered_map<const Component*, BulletCollider*> lookup_;
    uint64_t nextSerial_ = 1;
    bool anyRemoved_ = false;
    bool attachmentsChanged_ = false;
    bool anyAttachCheck_ = false;
    // The entries the next sync looks at: new ones, those under changed objects, those still settling; and the
    // buffers they are handed over in.
    std::vector<BulletCollider*> queued_;
    std::vector<BulletCollider*> syncing_;
    std::vector<GameObject*> changedObjects_;
    std::vector<BulletShape> retiredShapes_;
};

}  // namespace kite::engine
