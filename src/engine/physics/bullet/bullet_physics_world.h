// The physics world on Bullet: a discrete dynamics world for the bodies, static collision objects for the static
// colliders, a character mover for walked bodies and an overlap pass for trigger events.
//
// Each step, in this order: colliders and bodies added, removed or changed since the last step are taken in;
// static colliders follow their transforms (only those under objects whose transform, parent, active flag or
// colliders changed are looked at) and bodies are teleported where scripts set their transforms; the
// requests of each body apply (rotation, velocity, the walk or the kinematic move, then forces); Bullet steps once;
// objects follow their bodies; every collider of a body is tested against the triggers it touches (and every
// trigger of a body against all colliders) through the broadphase; then the events go out: all exits, then all
// enters, each sorted by the trigger's key and then the other's (key = object id, then the order colliders were
// taken in). Each event goes first to the behaviours on the trigger's object, then to those on the other
// collider's object, in their component order, and only to behaviours that are created and active.
//
// A pair ends when the two stop overlapping, when either object becomes inactive or is destroyed, or when the
// trigger becomes solid. A collider whose object was destroyed after a step has left the scene by the next one; its
// exit then comes with a stand-in in its place: an inactive object outside the scene with the destroyed object's
// name, id and last pose, carrying a copy of the collider. The stand-in lives only while the events go out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "base/quaternion.h"
#include "base/vector3.h"
#include "engine/physics/bullet/bullet_dynamics_world.h"
#include "engine/physics/bullet/bullet_shape.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/transform_chain.h"
#include "engine/physics/trigger_pairs.h"

namespace kite::engine {

class GameObject;
class Rigidbody;
class Scene;
class Transform;

class BulletPhysicsWorld final : public PhysicsWorld {
public:
    explicit BulletPhysicsWorld(Scene& scene);
    ~BulletPhysicsWorld() override;
    BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
    BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

    void ComponentAdded(Component& component) override;
    void ComponentRemoved(Component& component) override;
    void Step(float step) override;
    std::optional<RaycastHit> Raycast(base::Vector3 origin, base::Vector3 direction, float maxDistance) override;
    base::Vector3 Gravity() const override;

private:
    enum class Role { None, Static, BodySolid, BodyTrigger };
    struct BodyEntry;

    struct ColliderEntry {
        // Null once the collider has been removed; the entry goes at the next step.
        Collider* collider = nullptr;
        ColliderKey key;
        BulletShape shape;
        bool shapeBuilt = false;
        // In the world for static colliders and body triggers; a probe outside it for a body's solid colliders.
        std::unique_ptr<btCollisionObject> object;
        BodyEntry* body = nullptr;
        Role role = Role::None;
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

    struct BodyEntry {
        // Null once the body has been removed; the entry goes at the next step.
        Rigidbody* rigidbody = nullptr;
        uint64_t serial = 0;
        std::unique_ptr<btCompoundShape> compound;
        btEmptyShape empty;
        std::unique_ptr<btRigidBody> body;
        std::vector<ColliderEntry*> solids;
        std::vector<ColliderEntry*> triggers;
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

    // What a stand-in for a removed collider needs: its object's name, id and pose, and a copy of the collider.
    struct RemovedCollider {
        std::string name;
        ObjectId id = 0;
        base::Vector3 position;
        base::Quaternion rotation;
        std::function<Collider&(GameObject&)> addCopy;
    };

    void SyncColliders();
    // Puts the entry in the list the next sync looks at.
    void Queue(ColliderEntry& entry);
    // Queues the colliders of an object and of everything under it.
    void QueueTree(const GameObject& object);
    void FollowObject(ColliderEntry& entry);
    void Purge();
    void Build(ColliderEntry& entry, BodyEntry* body);
    void RebuildShape(ColliderEntry& entry);
    void SetMembership(ColliderEntry& entry, bool inWorld);
    void RebuildBody(BodyEntry& entry);
    void RemoveBodyFromWorld(BodyEntry& entry);
    void SyncBodies(float step);
    // A request counts if the object's transform, as scripts left it, still stands where it stood when the request
    // was made.
    void ApplyRequests(BodyEntry& entry, base::Vector3 scriptPosition, base::Quaternion scriptRotation, float step);
    void FinishBodies();
    void PlaceBodyColliders(BodyEntry& entry);
    std::vector<TriggerContact> FindOverlaps();
    void Deliver(const std::vector<TriggerEvent>& events);
    void Notify(GameObject& object, bool enter, Collider& other);
    Collider& StandIn(ColliderKey key, std::map<ColliderKey, std::unique_ptr<GameObject>>& standIns);

    btTransform ColliderPose(const ColliderEntry& entry) const;
    btTransform LocalToBody(const ColliderEntry& entry, const BodyEntry& body) const;
    // The body a collider moves with, if any. A world keeps thousands of colliders on a few objects, so one pass
    // asks each object once and remembers the answer in known.
    BodyEntry* BodyOf(const Collider& collider, std::unordered_map<const GameObject*, BodyEntry*>& known) const;
    ColliderEntry* EntryOf(const btCollisionObject* object) const;
    bool Overlap(btCollisionObject& a, btCollisionObject& b);
    void Warn(const std::string& line) const;

    Scene* scene_ = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<BulletDynamicsWorld> world_;

    // In the order they were taken in; the lookups find entries and are never walked.
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    // Keyed by the collider as a component, so that an object's components are looked up without a cast.
    std::unordered_map<const Component*, ColliderEntry*> colliderLookup_;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyLookup_;
    uint64_t nextSerial_ = 1;
    bool anyRemoved_ = false;
    // A body came or went: every collider looks for its body again.
    bool attachmentsChanged_ = false;
    bool anyAttachCheck_ = false;
    bool addingStandIn_ = false;
    // The entries the next sync looks at: new ones, those under changed objects, those still settling; and the
    // buffers they are handed over in.
    std::vector<ColliderEntry*> queued_;
    std::vector<ColliderEntry*> syncing_;
    std::vector<GameObject*> changedObjects_;
    // Shapes replaced during a step, kept until no body can refer to them.
    std::vector<BulletShape> retiredShapes_;

    TriggerPairs pairs_;
    std::map<ColliderKey, RemovedCollider> removed_;
};

}  // namespace kite::engine
