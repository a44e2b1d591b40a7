#include "engine/physics/bullet/bullet_physics_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/assert.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_character_mover.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_filter.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace kite::engine {

namespace {

constexpr float gravityY = -9.81f;
// Bullet multiplies the frictions of the two surfaces; at 1 a body at rest stays put on slopes up to 45 degrees.
constexpr float surfaceFriction = 1.0f;
// A walk longer than this in one step is no walk: the body is put at its target without sweeping.
constexpr float longestWalk = 50.0f;
// What the user index of a Bullet object says its user pointer is.
constexpr int colliderTag = 1;
constexpr int bodyTag = 2;

bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool IsUsable(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    const btVector3& p = t.getOrigin();
    return IsFinite(p) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w()) && std::fabs(p.x()) <= physicsWorldLimit && std::fabs(p.y()) <= physicsWorldLimit &&
           std::fabs(p.z()) <= physicsWorldLimit;
}

base::Vector3 ClampToWorld(base::Vector3 p) {
    return {std::clamp(p.x, -physicsWorldLimit, physicsWorldLimit),
            std::clamp(p.y, -physicsWorldLimit, physicsWorldLimit),
            std::clamp(p.z, -physicsWorldLimit, physicsWorldLimit)};
}

// Every Bullet object whose broadphase box overlaps a box, in the broadphase's own (deterministic) order.
class BoxQuery final : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    std::vector<btCollisionObject*> found;
};

// Whether two objects overlap, not merely come close.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* /*first*/, int /*partId0*/,
                             int /*index0*/, const btCollisionObjectWrapper* /*second*/, int /*partId1*/,
                             int /*index1*/) override {
        if (point.getDistance() < 0.0f) {
            overlap = true;
        }
        return 0.0f;
    }

    bool overlap = false;
};

// The nearest solid along a ray, with the child of a body's compound shape it hit.
class SolidRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        m_collisionFilterGroup = bodySolidGroup;
        m_collisionFilterMask = solidGroups;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int child = -1;
};

// A fresh collider equal to this one, for the stand-in that reports it after it is gone.
std::function<Collider&(GameObject&)> CopyOf(const Collider& collider) {
    const base::Vector3 center = collider.Center();
    const bool trigger = collider.IsTrigger();
    switch (collider.Shape()) {
        case ColliderShape::Box: {
            const BoxColliderDef def{center, static_cast<const BoxCollider&>(collider).Size(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<BoxCollider>(def); };
        }
        case ColliderShape::Sphere: {
            const SphereColliderDef def{center, static_cast<const SphereCollider&>(collider).Radius(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<SphereCollider>(def); };
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const CapsuleColliderDef def{center, capsule.Radius(), capsule.Height(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<CapsuleCollider>(def); };
        }
        case ColliderShape::Cylinder: {
            const auto& cylinder = static_cast<const CylinderCollider&>(collider);
            const CylinderColliderDef def{center, cylinder.Radius(), cylinder.Height(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<CylinderCollider>(def); };
        }
        case ColliderShape::Heightfield: {
            const auto& field = static_cast<const HeightfieldCollider&>(collider);
            const int columns = field.Columns();
            const int rows = field.Rows();
            const float cellSize = field.CellSize();
            const std::shared_ptr<const std::vector<float>> heights = field.Heights();
            return [=](GameObject& object) -> Collider& {
                return object.AddComponent<HeightfieldCollider>(
                    HeightfieldColliderDef{center, columns, rows, cellSize, *heights, trigger});
            };
        }
        case ColliderShape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            const MeshColliderDef def{center, mesh.Vertices(), mesh.Indices(), trigger};
            return [def](GameObject& object) -> Collider& { return object.AddComponent<MeshCollider>(def); };
        }
    }
    KITE_ASSERT(false);
    return {};
}

}  // namespace

BulletPhysicsWorld::BulletPhysicsWorld(Scene& scene)
    : scene_(&scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<BulletDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                   configuration_.get())) {
    world_->setGravity(btVector3(0.0f, gravityY, 0.0f));
    // Static objects sleep and are only re-boxed when they move, so thousands of trees cost nothing per step.
    world_->setForceUpdateAllAabbs(false);
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    // Bullet's world lets go of the bodies it holds as it goes, so it goes before them; colliders are taken out first.
    for (const auto& entry : colliders_) {
        SetMembership(*entry, false);
    }
    world_.reset();
    bodies_.clear();
    colliders_.clear();
}

void BulletPhysicsWorld::Warn(const std::string& line) const {
    scene_->GetEngine().GetLog().Write("Physics: " + line);
}

void BulletPhysicsWorld::ComponentAdded(Component& component) {
    if (addingStandIn_) {
        return;
    }
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        auto entry = std::make_unique<ColliderEntry>();
        entry->collider = collider;
        entry->key = {collider->GetGameObject().Id(), nextSerial_++};
        colliderLookup_[collider] = entry.get();
        Queue(*entry);
        colliders_.push_back(std::move(entry));
        if (!collider->DefProblem().empty()) {
            Warn("collider on \"" + collider->GetGameObject().Name() + "\": " + collider->DefProblem());
        }
    } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component)) {
        auto entry = std::make_unique<BodyEntry>();
        entry->rigidbody = rigidbody;
        entry->serial = nextSerial_++;
        bodyLookup_[rigidbody] = entry.get();
        bodies_.push_back(std::move(entry));
        attachmentsChanged_ = true;
        if (!rigidbody->DefProblem().empty()) {
            Warn("Rigidbody on \"" + rigidbody->GetGameObject().Name() + "\": " + rigidbody->DefProblem());
        }
    }
}

void BulletPhysicsWorld::ComponentRemoved(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        const auto found = colliderLookup_.find(collider);
        if (found == colliderLookup_.end()) {
            return;
        }
        ColliderEntry& entry = *found->second;
        if (pairs_.Remove(entry.key)) {
            const Transform& transform = collider->GetTransform();
            removed_[entry.key] = {collider->GetGameObject().Name(), collider->GetGameObject().Id(),
                                   transform.Position(), transform.Rotation(), CopyOf(*collider)};
        }
        if (entry.body != nullptr) {
            entry.body->dirty = true;
        }
        entry.collider = nullptr;
        colliderLookup_.erase(found);
        anyRemoved_ = true;
    } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component)) {
        const auto found = bodyLookup_.find(rigidbody);
        if (found == bodyLookup_.end()) {
            return;
        }
        found->second->rigidbody = nullptr;
        bodyLookup_.erase(found);
        anyRemoved_ = true;
        attachmentsChanged_ = true;
    }
}

BulletPhysicsWorld::BodyEntry* BulletPhysicsWorld::BodyOf(
    const Collider& collider, std::unordered_map<const GameObject*, BodyEntry*>& known) const {
    const auto [at, added] = known.try_emplace(&collider.GetGameObject(), nullptr);
    if (!added) {
        return at->second;
    }
    if (const Rigidbody* rigidbody = collider.AttachedRigidbody()) {
        const auto found = bodyLookup_.find(rigidbody);
        at->second = found != bodyLookup_.end() ? found->second : nullptr;
    }
    return at->second;
}

BulletPhysicsWorld::ColliderEntry* BulletPhysicsWorld::EntryOf(const btCollisionObject* object) const {
    if (object == nullptr || object->getUserIndex() != colliderTag) {
        return nullptr;
    }
    return static_cast<ColliderEntry*>(object->getUserPointer());
}

btTransform BulletPhysicsWorld::ColliderPose(const ColliderEntry& entry) const {
    const Transform& transform = entry.collider->GetTransform();
    const btTransform object = ToBullet(transform.Position(), transform.Rotation());
    const btVector3 local =
        ToBullet(base::Vector3::Scale(entry.collider->Center(), entry.shape.scale)) + entry.shape.offset;
    return object * btTransform(btQuaternion::getIdentity(), local);
}

btTransform BulletPhysicsWorld::LocalToBody(const ColliderEntry& entry, const BodyEntry& body) const {
    const Transform& bodyTransform = body.rigidbody->GetTransform();
    if (&entry.collider->GetTransform() == &bodyTransform) {
        const btVector3 local =
            ToBullet(base::Vector3::Scale(entry.collider->Center(), entry.shape.scale)) + entry.shape.offset;
        return btTransform(btQuaternion::getIdentity(), local);
    }
    const btTransform relative =
        ToBullet(bodyTransform.Position(), bodyTransform.Rotation()).inverse() * ColliderPose(entry);
    if (!IsUsable(relative)) {
        return btTransform::getIdentity();
    }
    return relative;
}

void BulletPhysicsWorld::Purge() {
    anyRemoved_ = false;
    for (const auto& body : bodies_) {
        if (body->rigidbody == nullptr) {
            RemoveBodyFromWorld(*body);
        }
    }
    for (const auto& entry : colliders_) {
        if (entry->body != nullptr && entry->body->rigidbody == nullptr) {
            entry->body = nullptr;
            entry->needsBuild = true;
            Queue(*entry);
        }
        if (entry->collider == nullptr) {
            SetMembership(*entry, false);
            // The body's compound still holds this shape: take the body out of the world before the shape goes,
            // and let it list its colliders afresh.
            if (entry->body != nullptr) {
                RemoveBodyFromWorld(*entry->body);
                entry->body->solids.clear();
                entry->body->triggers.clear();
                entry->body->dirty = true;
            }
        }
    }
    std::erase_if(queued_, [](const ColliderEntry* entry) { return entry->collider == nullptr; });
    std::erase_if(bodies_, [](const std::unique_ptr<BodyEntry>& body) { return body->rigidbody == nullptr; });
    std::erase_if(colliders_, [](const std::unique_ptr<ColliderEntry>& entry) { return entry->collider == nullptr; });
}

void BulletPhysicsWorld::Queue(ColliderEntry& entry) {
    if (!entry.queued) {
        entry.queued = true;
        queued_.push_back(&entry);
    }
}

void BulletPhysicsWorld::QueueTree(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto found = colliderLookup_.find(component.get()); found != colliderLookup_.end()) {
            Queue(*found->second);
        }
    }
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        QueueTree(transform.GetChild(i)->GetGameObject());
    }
}

void BulletPhysicsWorld::SyncColliders() {
    if (anyRemoved_) {
        Purge();
    }
    const bool attachmentsChanged = attachmentsChanged_;
    attachmentsChanged_ = false;
    anyAttachCheck_ = false;
    scene_->TakeChangedObjects(changedObjects_);
    for (const GameObject* object : changedObjects_) {
        QueueTree(*object);
    }
    changedObjects_.clear();
    if (attachmentsChanged) {
        for (const auto& entry : colliders_) {
            Queue(*entry);
        }
    }
    // The rest stand as they stood. The queued ones go in the order they were taken in, as a pass over all would.
    syncing_.swap(queued_);
    std::sort(syncing_.begin(), syncing_.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->key.serial < b->key.serial; });
    std::unordered_map<const GameObject*, BodyEntry*> bodyOfObject;
    for (ColliderEntry* entry : syncing_) {
        entry->queued = false;
        Collider& collider = *entry->collider;
        if (!entry->shapeBuilt) {
            entry->shape = MakeBulletShape(collider, collider.GetTransform().LossyScale());
            entry->shapeBuilt = true;
            entry->needsBuild = true;
        }
        BodyEntry* body = entry->body;
        if (attachmentsChanged || entry->needsBuild || entry->needsAttachCheck) {
            entry->needsAttachCheck = false;
            body = BodyOf(collider, bodyOfObject);
            if (body != nullptr && entry->shape.concave) {
                if (!entry->loggedConcave) {
                    entry->loggedConcave = true;
                    Warn("collider on \"" + collider.GetGameObject().Name() +
                         "\": heightfields and meshes cannot move with a Rigidbody; it stays static");
                }
                body = nullptr;
            }
        }
        if (entry->needsBuild || body != entry->body || collider.IsTrigger() != entry->builtTrigger) {
            Build(*entry, body);
        }
        FollowObject(*entry);
    }
    syncing_.clear();
}

void BulletPhysicsWorld::Build(ColliderEntry& entry, BodyEntry* body) {
    SetMembership(entry, false);
    if (entry.body != nullptr) {
        entry.body->dirty = true;
    }
    const Collider& collider = *entry.collider;
    entry.body = body;
    entry.builtTrigger = collider.IsTrigger();
    entry.needsBuild = false;
    entry.active = false;
    if (entry.shape.shape == nullptr) {
        entry.role = Role::None;
        entry.object.reset();
        return;
    }
    entry.role = body == nullptr ? Role::Static : (entry.builtTrigger ? Role::BodyTrigger : Role::BodySolid);
    if (entry.object == nullptr) {
        entry.object = std::make_unique<btCollisionObject>();
        entry.object->setUserIndex(colliderTag);
        entry.object->setUserPointer(&entry);
        entry.object->setFriction(surfaceFriction);
    }
    entry.object->setCollisionShape(entry.shape.shape.get());
    entry.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (entry.builtTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Never simulated; moved and re-boxed by hand.
    entry.object->forceActivationState(ISLAND_SLEEPING);
    if (body != nullptr) {
        body->dirty = true;
        entry.chain.Capture(collider.GetTransform(), &body->rigidbody->GetTransform());
        return;
    }
    entry.chain.Capture(collider.GetTransform());
    const btTransform pose = ColliderPose(entry);
    if (IsUsable(pose)) {
        entry.object->setWorldTransform(pose);
        entry.placed = true;
    } else if (!entry.loggedPose) {
        entry.loggedPose = true;
        Warn("collider on \"" + collider.GetGameObject().Name() + "\" at " +
             collider.GetTransform().Position().ToString() +
             " is not at a finite place inside the world; it takes no part until it is moved to one");
    }
}

void BulletPhysicsWorld::RebuildShape(ColliderEntry& entry) {
    const bool wasInWorld = entry.inWorld;
    SetMembership(entry, false);
    retiredShapes_.push_back(std::move(entry.shape));
    entry.shape = MakeBulletShape(*entry.collider, entry.collider->GetTransform().LossyScale());
    if (entry.body != nullptr) {
        RemoveBodyFromWorld(*entry.body);
        entry.body->dirty = true;
    }
    if (entry.object != nullptr && entry.shape.shape != nullptr) {
        entry.object->setCollisionShape(entry.shape.shape.get());
        if (entry.role == Role::Static && IsUsable(ColliderPose(entry))) {
            entry.object->setWorldTransform(ColliderPose(entry));
        }
    }
    SetMembership(entry, wasInWorld);
}

void BulletPhysicsWorld::SetMembership(ColliderEntry& entry, bool inWorld) {
    if (entry.object == nullptr || entry.role == Role::BodySolid || entry.role == Role::None) {
        inWorld = false;
    }
    if (inWorld == entry.inWorld) {
        return;
    }
    if (inWorld) {
        int group = bodyTriggerGroup;
        int mask = 0;
        if (entry.role == Role::Static) {
            group = entry.builtTrigger ? staticTriggerGroup : staticSolidGroup;
            mask = entry.builtTrigger ? 0 : bodySolidGroup;
        }
        world_->AddStill(entry.object.get(), group, mask);
    } else {
        world_->RemoveStill(entry.object.get());
    }
    entry.inWorld = inWorld;
}

void BulletPhysicsWorld::FollowObject(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const Transform& transform = collider.GetTransform();
    const bool active = collider.GetGameObject().ActiveInHierarchy();
    if (entry.role == Role::Static) {
        if (!entry.chain.Matches(transform)) {
            entry.chain.Capture(transform);
            // It may have been put under a body, or given a new scale.
            entry.needsAttachCheck = true;
            anyAttachCheck_ = true;
            Queue(entry);
            if (transform.LossyScale() != entry.shape.scale) {
                RebuildShape(entry);
            }
            const btTransform pose = ColliderPose(entry);
            if (IsUsable(pose)) {
                entry.object->setWorldTransform(pose);
                entry.placed = true;
                if (entry.inWorld) {
                    world_->updateSingleAabb(entry.object.get());
                }
            } else if (!entry.loggedPose) {
                entry.loggedPose = true;
                Warn("collider on \"" + collider.GetGameObject().Name() + "\" moved to " +
                     transform.Position().ToString() + ", not a finite place inside the world; it stays where it was");
            }
        }
        SetMembership(entry, active && entry.placed);
    } else if (entry.role == Role::BodySolid || entry.role == Role::BodyTrigger) {
        const Transform* bodyTransform = &entry.body->rigidbody->GetTransform();
        if (!entry.chain.Matches(transform, bodyTransform)) {
            entry.chain.Capture(transform, bodyTransform);
            entry.needsAttachCheck = true;
            anyAttachCheck_ = true;
            Queue(entry);
            entry.body->dirty = true;
        }
        if (active != entry.active) {
            entry.body->dirty = true;
        }
    }
    entry.active = active;
}

void BulletPhysicsWorld::RemoveBodyFromWorld(BodyEntry& entry) {
    for (ColliderEntry* trigger : entry.triggers) {
        SetMembership(*trigger, false);
    }
    if (entry.inWorld) {
        world_->removeRigidBody(entry.body.get());
        entry.inWorld = false;
    }
}

void BulletPhysicsWorld::RebuildBody(BodyEntry& entry) {
    Rigidbody& rigidbody = *entry.rigidbody;
    RemoveBodyFromWorld(entry);
    entry.solids.clear();
    entry.triggers.clear();
    for (const auto& collider : colliders_) {
        if (collider->body != &entry || !collider->active ||
            (collider->role != Role::BodySolid && collider->role != Role::BodyTrigger)) {
            continue;
        }
        if (collider->collider->GetTransform().LossyScale() != collider->shape.scale) {
            RebuildShape(*collider);
        }
        collider->localToBody = LocalToBody(*collider, entry);
        (collider->role == Role::BodySolid ? entry.solids : entry.triggers).push_back(collider.get());
    }

    const bool kinematic = rigidbody.IsKinematic();
    const float mass = kinematic ? 0.0f : rigidbody.Mass();
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(entry.solids.size()));
    for (const ColliderEntry* solid : entry.solids) {
        compound->addChildShape(solid->localToBody, solid->shape.shape.get());
    }
    btCollisionShape* shape = entry.solids.empty() ? static_cast<btCollisionShape*>(&entry.empty) : compound.get();
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!kinematic) {
        if (entry.solids.empty()) {
            inertia.setValue(mass, mass, mass);
        } else {
            compound->calculateLocalInertia(mass, inertia);
        }
    }
    if (entry.body == nullptr) {
        // Placed from its transform as it enters the world.
        const btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        entry.body = std::make_unique<btRigidBody>(info);
        entry.body->setUserIndex(bodyTag);
        entry.body->setUserPointer(&entry);
    } else {
        entry.body->setCollisionShape(shape);
        entry.body->setMassProps(mass, inertia);
        entry.body->updateInertiaTensor();
    }
    // The old compound is no longer referred to once the body holds the new shape.
    entry.compound = std::move(compound);

    btRigidBody& body = *entry.body;
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0.0f, !kinematic && rigidbody.UseGravity() ? gravityY : 0.0f, 0.0f));
    body.setFriction(surfaceFriction);
    const bool frozen = rigidbody.FreezeRotation() || kinematic;
    body.setAngularFactor(frozen ? 0.0f : 1.0f);
    if (rigidbody.FreezeRotation()) {
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    body.forceActivationState(DISABLE_DEACTIVATION);

    entry.builtKinematic = kinematic;
    entry.builtFreeze = rigidbody.FreezeRotation();
    entry.builtGravity = rigidbody.UseGravity();
    entry.builtMass = rigidbody.Mass();
    entry.dirty = false;
}

void BulletPhysicsWorld::SyncBodies(float step) {
    for (const auto& entryPtr : bodies_) {
        BodyEntry& entry = *entryPtr;
        Rigidbody& rigidbody = *entry.rigidbody;
        Transform& transform = rigidbody.GetTransform();
        if (rigidbody.IsKinematic() != entry.builtKinematic || rigidbody.FreezeRotation() != entry.builtFreeze ||
            rigidbody.UseGravity() != entry.builtGravity || rigidbody.Mass() != entry.builtMass) {
            entry.dirty = true;
        }
        bool teleported = !entry.chain.Matches(transform);
        if (teleported) {
            for (const ColliderEntry* collider : entry.solids) {
                entry.dirty = entry.dirty || collider->collider->GetTransform().LossyScale() != collider->shape.scale;
            }
            for (const ColliderEntry* collider : entry.triggers) {
                entry.dirty = entry.dirty || collider->collider->GetTransform().LossyScale() != collider->shape.scale;
            }
        }
        if (entry.dirty || entry.body == nullptr) {
            RebuildBody(entry);
        }
        entry.walking = false;
        if (!rigidbody.GetGameObject().ActiveInHierarchy()) {
            RemoveBodyFromWorld(entry);
            rigidbody.hasMove_ = false;
            rigidbody.hasRotation_ = false;
            rigidbody.hasVelocity_ = false;
            rigidbody.force_ = base::Vector3::Zero();
            rigidbody.impulse_ = base::Vector3::Zero();
            continue;
        }
        // Requests are measured against the transform as scripts left it, before any correction below.
        const base::Vector3 scriptPosition = transform.Position();
        const base::Quaternion scriptRotation = transform.Rotation();
        if (!entry.inWorld) {
            world_->addRigidBody(entry.body.get(), bodySolidGroup, entry.builtKinematic ? bodySolidGroup : solidGroups);
            entry.inWorld = true;
            teleported = true;
        }
        if (teleported) {
            base::Vector3 position = transform.Position();
            base::Quaternion rotation = transform.Rotation();
            if (!position.IsFinite() || !rotation.IsFinite()) {
                Warn("Rigidbody on \"" + rigidbody.GetGameObject().Name() + "\" was put at " + position.ToString() +
                     ", not a finite place; it stays at " + FromBullet(entry.lastGood.getOrigin()).ToString());
                position = FromBullet(entry.lastGood.getOrigin());
                rotation = entry.rotation;
                transform.SetPosition(position);
                transform.SetRotation(rotation);
            } else if (ClampToWorld(position) != position) {
                const base::Vector3 clamped = ClampToWorld(position);
                Warn("Rigidbody on \"" + rigidbody.GetGameObject().Name() + "\" was put at " + position.ToString() +
                     ", beyond the world's limit; using " + clamped.ToString());
                position = clamped;
                transform.SetPosition(position);
            }
            const btTransform pose = ToBullet(position, rotation);
            entry.body->setWorldTransform(pose);
            entry.body->setInterpolationWorldTransform(pose);
            entry.rotation = rotation;
            entry.lastGood = pose;
            entry.chain.Capture(transform);
        }
        for (ColliderEntry* trigger : entry.triggers) {
            trigger->object->setWorldTransform(entry.body->getWorldTransform() * trigger->localToBody);
            SetMembership(*trigger, true);
        }
        ApplyRequests(entry, scriptPosition, scriptRotation, step);
    }
}

void BulletPhysicsWorld::ApplyRequests(BodyEntry& entry, base::Vector3 scriptPosition, base::Quaternion scriptRotation,
                                       float step) {
    Rigidbody& rigidbody = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    const bool kinematic = entry.builtKinematic;
    btTransform pose = body.getWorldTransform();

    if (rigidbody.hasRotation_ && rigidbody.rotationFrom_ == scriptRotation) {
        entry.rotation = rigidbody.rotationTarget_;
        pose.setRotation(ToBullet(entry.rotation));
        body.setWorldTransform(pose);
        if (!kinematic) {
            body.setInterpolationWorldTransform(pose);
        }
    }
    if (rigidbody.hasVelocity_ && !kinematic) {
        body.setLinearVelocity(ToBullet(rigidbody.velocity_));
    }
    if (rigidbody.hasMove_ && rigidbody.moveFrom_ == scriptPosition) {
        const btVector3 target = ToBullet(rigidbody.moveTarget_);
        const btVector3 displacement = target - pose.getOrigin();
        if (kinematic) {
            // Bullet takes the kinematic body's velocity from this move, so it pushes what it meets.
            pose.setOrigin(target);
            body.setWorldTransform(pose);
        } else if (entry.solids.empty() || displacement.length() > longestWalk) {
            if (!entry.solids.empty()) {
                Warn("Rigidbody on \"" + rigidbody.GetGameObject().Name() + "\" asked to walk " +
                     base::FormatNumber(displacement.length()) + " m in one step; put there without sweeping");
            }
            pose.setOrigin(target);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
        } else {
            std::vector<MoverShape> shapes;
            for (const ColliderEntry* solid : entry.solids) {
                shapes.push_back({static_cast<const btConvexShape*>(solid->shape.shape.get()), solid->localToBody,
                                  solid->object.get()});
            }
            BulletCharacterMover mover(*world_, body, std::move(shapes), pose.getRotation(), rigidbody.SlopeLimit());
            WalkRequest request;
            request.start = pose.getOrigin();
            request.displacement = displacement;
            request.verticalSpeed = body.getLinearVelocity().y();
            request.useGravity = rigidbody.UseGravity();
            request.gravity = gravityY;
            request.step = step;
            request.stepHeight = rigidbody.StepHeight();
            const WalkResult walked = mover.Walk(request);
            pose.setOrigin(walked.position);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            // The walk has made this step's motion; Bullet only adds what forces and other bodies do to it.
            body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
            entry.walking = true;
            entry.walkVerticalSpeed = walked.verticalSpeed;
            entry.walkGrounded = walked.grounded;
        }
    }
    if (!kinematic) {
        if (rigidbody.force_ != base::Vector3::Zero()) {
            body.applyCentralForce(ToBullet(rigidbody.force_));
        }
        if (rigidbody.impulse_ != base::Vector3::Zero()) {
            body.applyCentralImpulse(ToBullet(rigidbody.impulse_));
        }
    }
    rigidbody.hasMove_ = false;
    rigidbody.hasRotation_ = false;
    rigidbody.hasVelocity_ = false;
    rigidbody.force_ = base::Vector3::Zero();
    rigidbody.impulse_ = base::Vector3::Zero();
}

void BulletPhysicsWorld::PlaceBodyColliders(BodyEntry& entry) {
    const btTransform& pose = entry.body->getWorldTransform();
    for (ColliderEntry* solid : entry.solids) {
        solid->object->setWorldTransform(pose * solid->localToBody);
    }
    for (ColliderEntry* trigger : entry.triggers) {
        trigger->object->setWorldTransform(pose * trigger->localToBody);
        if (trigger->inWorld) {
            world_->updateSingleAabb(trigger->object.get());
        }
    }
    world_->updateSingleAabb(entry.body.get());
}

void BulletPhysicsWorld::FinishBodies() {
    for (const auto& entryPtr : bodies_) {
        BodyEntry& entry = *entryPtr;
        if (!entry.inWorld) {
            continue;
        }
        Rigidbody& rigidbody = *entry.rigidbody;
        btRigidBody& body = *entry.body;
        btTransform pose = body.getWorldTransform();
        btVector3 velocity = body.getLinearVelocity();
        if (entry.walking) {
            velocity += btVector3(0.0f, entry.walkVerticalSpeed, 0.0f);
            body.setGravity(btVector3(0.0f, rigidbody.UseGravity() ? gravityY : 0.0f, 0.0f));
        }
        if (!IsUsable(pose) || !IsFinite(velocity)) {
            Warn("Rigidbody on \"" + rigidbody.GetGameObject().Name() + "\" left the world at " +
                 FromBullet(pose.getOrigin()).ToString() + "; put back at " +
                 FromBullet(entry.lastGood.getOrigin()).ToString() + " at rest");
            pose = entry.lastGood;
            velocity.setValue(0.0f, 0.0f, 0.0f);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
        body.setLinearVelocity(velocity);
        entry.lastGood = pose;
        // A body that cannot turn keeps the rotation exactly as it was set, free of Bullet's rounding.
        if (!entry.builtFreeze && !entry.builtKinematic) {
            entry.rotation = FromBullet(pose.getRotation());
        }
        Transform& transform = rigidbody.GetTransform();
        const base::Vector3 position = FromBullet(pose.getOrigin());
        if (transform.Position() != position) {
            transform.SetPosition(position);
        }
        if (transform.Rotation() != entry.rotation) {
            transform.SetRotation(entry.rotation);
        }
        entry.chain.Capture(transform);
        PlaceBodyColliders(entry);

        rigidbody.velocity_ = FromBullet(velocity);
        if (entry.walking) {
            rigidbody.grounded_ = entry.walkGrounded;
        } else if (entry.builtKinematic || entry.solids.empty()) {
            rigidbody.grounded_ = false;
        } else {
            std::vector<MoverShape> shapes;
            for (const ColliderEntry* solid : entry.solids) {
                shapes.push_back(
                    {static_cast<const btConvexShape*>(solid->shape.shape.get()), solid->localToBody, nullptr});
            }
            BulletCharacterMover mover(*world_, body, std::move(shapes), pose.getRotation(), rigidbody.SlopeLimit());
            rigidbody.grounded_ = mover.IsOnGround(pose.getOrigin());
        }
    }
}

bool BulletPhysicsWorld::Overlap(btCollisionObject& a, btCollisionObject& b) {
    OverlapCallback callback;
    world_->contactPairTest(&a, &b, callback);
    return callback.overlap;
}

std::vector<TriggerContact> BulletPhysicsWorld::FindOverlaps() {
    std::vector<TriggerContact> contacts;
    const auto consider = [&](ColliderEntry& mine, ColliderEntry& other) {
        if (other.collider == nullptr || other.object == nullptr || (!mine.builtTrigger && !other.builtTrigger)) {
            return;
        }
        if (!Overlap(*mine.object, *other.object)) {
            return;
        }
        const bool mineFirst = mine.builtTrigger && (!other.builtTrigger || mine.key < other.key);
        ColliderEntry& trigger = mineFirst ? mine : other;
        ColliderEntry& second = mineFirst ? other : mine;
        contacts.push_back({trigger.key, trigger.collider, second.key, second.collider});
    };
    for (const auto& entryPtr : bodies_) {
        BodyEntry& entry = *entryPtr;
        if (!entry.inWorld) {
            continue;
        }
        std::vector<ColliderEntry*> mine = entry.solids;
        mine.insert(mine.end(), entry.triggers.begin(), entry.triggers.end());
        for (ColliderEntry* collider : mine) {
            btVector3 boxMin;
            btVector3 boxMax;
            collider->shape.shape->getAabb(collider->object->getWorldTransform(), boxMin, boxMax);
            BoxQuery query;
            broadphase_->aabbTest(boxMin, boxMax, query);
            for (btCollisionObject* object : query.found) {
                if (ColliderEntry* other = EntryOf(object)) {
                    if (other->body != &entry) {
                        consider(*collider, *other);
                    }
                } else if (object->getUserIndex() == bodyTag && object != entry.body.get() && collider->builtTrigger) {
                    for (ColliderEntry* solid : static_cast<BodyEntry*>(object->getUserPointer())->solids) {
                        consider(*collider, *solid);
                    }
                }
            }
        }
    }
    return contacts;
}

Collider& BulletPhysicsWorld::StandIn(ColliderKey key, std::map<ColliderKey, std::unique_ptr<GameObject>>& standIns) {
    if (const auto made = standIns.find(key); made != standIns.end()) {
        return *made->second->GetComponent<Collider>();
    }
    const auto found = removed_.find(key);
    KITE_ASSERT(found != removed_.end());
    const RemovedCollider& removed = found->second;
    auto object = std::make_unique<GameObject>(*scene_, removed.id, removed.name);
    addingStandIn_ = true;
    Collider& collider = removed.addCopy(*object);
    addingStandIn_ = false;
    object->GetTransform().SetPosition(removed.position);
    object->GetTransform().SetRotation(removed.rotation);
    object->SetActive(false);
    standIns.emplace(key, std::move(object));
    return collider;
}

void BulletPhysicsWorld::Notify(GameObject& object, bool enter, Collider& other) {
    std::vector<Behaviour*> behaviours;
    for (const auto& component : object.Components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            behaviours.push_back(behaviour);
        }
    }
    for (Behaviour* behaviour : behaviours) {
        if (!behaviour->IsCreated() || !behaviour->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        if (enter) {
            scene_->Call([behaviour, &other] { behaviour->OnTriggerEnter(other); });
        } else {
            scene_->Call([behaviour, &other] { behaviour->OnTriggerExit(other); });
        }
    }
}

void BulletPhysicsWorld::Deliver(const std::vector<TriggerEvent>& events) {
    std::map<ColliderKey, std::unique_ptr<GameObject>> standIns;
    for (const TriggerEvent& event : events) {
        Collider& trigger = event.trigger != nullptr ? *event.trigger : StandIn(event.triggerKey, standIns);
        Collider& other = event.other != nullptr ? *event.other : StandIn(event.otherKey, standIns);
        if (event.trigger != nullptr) {
            Notify(trigger.GetGameObject(), event.enter, other);
        }
        if (event.other != nullptr) {
            Notify(other.GetGameObject(), event.enter, trigger);
        }
    }
}

void BulletPhysicsWorld::Step(float step) {
    KITE_ASSERT(step > 0.0f);
    SyncColliders();
    // Colliders that moved, perhaps under another body, look for their body before the bodies are built.
    if (anyAttachCheck_) {
        SyncColliders();
    }
    SyncBodies(step);
    world_->stepSimulation(step, 0, step);
    FinishBodies();
    const std::vector<TriggerEvent> events = pairs_.Update(FindOverlaps());
    retiredShapes_.clear();
    Deliver(events);
    removed_.clear();
}

std::optional<RaycastHit> BulletPhysicsWorld::Raycast(base::Vector3 origin, base::Vector3 direction,
                                                      float maxDistance) {
    if (!origin.IsFinite() || !direction.IsFinite() || !(maxDistance >= 0.0f) || !(direction.SqrMagnitude() > 0.0f)) {
        return std::nullopt;
    }
    SyncColliders();
    const float reach = std::min(maxDistance, 4.0f * physicsWorldLimit);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction.Normalized()) * reach;
    SolidRay ray(from, to);
    world_->rayTest(from, to, ray);
    if (!ray.hasHit()) {
        return std::nullopt;
    }
    Collider* collider = nullptr;
    if (ColliderEntry* entry = EntryOf(ray.m_collisionObject)) {
        collider = entry->collider;
    } else if (ray.m_collisionObject->getUserIndex() == bodyTag) {
        const auto* body = static_cast<const BodyEntry*>(ray.m_collisionObject->getUserPointer());
        if (ray.child >= 0 && static_cast<size_t>(ray.child) < body->solids.size()) {
            collider = body->solids[static_cast<size_t>(ray.child)]->collider;
        }
    }
    btVector3 normal = ray.m_hitNormalWorld.normalized();
    if (normal.dot(to - from) > 0.0f) {
        normal = -normal;
    }
    return RaycastHit{FromBullet(ray.m_hitPointWorld), FromBullet(normal), reach * ray.m_closestHitFraction, collider};
}

base::Vector3 BulletPhysicsWorld::Gravity() const {
    return {0.0f, gravityY, 0.0f};
}

std::unique_ptr<PhysicsWorld> CreatePhysicsWorld(Scene& scene) {
    return std::make_unique<BulletPhysicsWorld>(scene);
}

}  // namespace kite::engine
