/*
 * Mirrors the scene's colliders into Bullet through one heap-allocated entry each, with the real
 * work put off until Sync. Add and Remove only record the change; Sync purges dead entries, queues
 * those under changed objects, then takes the queue in serial order, where Build picks the role
 * and FollowObject brings pose and membership up to date. A collider under a body marks that body
 * dirty when it changes, which leaves the rest to the body sync. Sync must run before a step or
 * query for Bullet to see the current colliders.
 */
#include "engine/physics/bullet/bullet_colliders.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/bullet/bullet_bodies.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_filter.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace kite::engine {

BulletColliders::BulletColliders(Scene& scene, BulletDynamicsWorld& world)
    : scene_(&scene), log_(&scene.GetEngine().GetLog()), world_(&world), cells_(world) {}

// BulletDynamicsWorld's destructor asserts that no still object is left, so this has to run while
// the world exists.
void BulletColliders::TakeAllOut() {
    for (const auto& entry : colliders_) {
        SetMembership(*entry, false);
    }
    cells_.Flush();
}

void BulletColliders::Warn(const std::string& line) const {
    log_->Write("Physics: " + line);
}

// Nothing enters Bullet here: the entry waits in the queue, with needsBuild set by default, for
// the next Sync. Entries live behind unique_ptr because lookup_, queued_ and Bullet's user pointer
// hold their raw addresses, which must survive colliders_ growing.
void BulletColliders::Add(Collider& collider) {
    auto entry = std::make_unique<BulletCollider>();
    entry->collider = &collider;
    entry->serial = nextSerial_++;
    lookup_[&collider] = entry.get();
    Queue(*entry);
    colliders_.push_back(std::move(entry));
    if (!collider.DefProblem().empty()) {
        Warn("collider on \"" + collider.GetGameObject().Name() + "\": " + collider.DefProblem());
    }
}

// Only unhooks the collider; the entry and its Bullet object stay until Purge. Code that walks the
// entries in between must expect a null collider. An unknown collider is ignored.
void BulletColliders::Remove(const Collider& collider) {
    const auto found = lookup_.find(&collider);
    if (found == lookup_.end()) {
        return;
    }
    BulletCollider& entry = *found->second;
    if (entry.body != nullptr) {
        entry.body->dirty = true;
    }
    entry.collider = nullptr;
    lookup_.erase(found);
    anyRemoved_ = true;
}

BulletCollider* BulletColliders::EntryOf(const btCollisionObject* object) {
    if (object == nullptr || object->getUserIndex() != colliderTag) {
        return nullptr;
    }
    return static_cast<BulletCollider*>(object->getUserPointer());
}

// The centre is scaled by the scale the shape was built with, not the transform's present one, so
// after a scale change RebuildShape must come first. With centre (0,1,0), scale 2 on each axis, no
// offset and an unrotated object at (5,0,0), the pose sits at (5,2,0).
btTransform BulletColliders::ColliderPose(const BulletCollider& entry) const {
    const Transform& transform = entry.collider->GetTransform();
    const btTransform object = ToBullet(transform.Position(), transform.Rotation());
    const btVector3 local =
        ToBullet(base::Vector3::Scale(entry.collider->Center(), entry.shape.scale)) + entry.shape.offset;
    return object * btTransform(btQuaternion::getIdentity(), local);
}

btTransform BulletColliders::LocalToBody(const BulletCollider& entry, const BulletBody& body) const {
    const Transform& bodyTransform = body.rigidbody->GetTransform();
    if (&entry.collider->GetTransform() == &bodyTransform) {
        const btVector3 local =
            ToBullet(base::Vector3::Scale(entry.collider->Center(), entry.shape.scale)) + entry.shape.offset;
        return btTransform(btQuaternion::getIdentity(), local);
    }
    // Takes the collider's world pose back into the body's frame: with no rotation, a body at x =
    // 10 and a collider at x = 12 give x = 2. A result that is not finite or lies beyond the limit
    // falls back to the body's origin.
    const btTransform relative =
        ToBullet(bodyTransform.Position(), bodyTransform.Rotation()).inverse() * ColliderPose(entry);
    if (!IsUsable(relative)) {
        return btTransform::getIdentity();
    }
    return relative;
}

void BulletColliders::Purge(BulletBodies& bodies) {
    anyRemoved_ = false;
    bodies.TakeOutRemoved();
    for (const auto& entry : colliders_) {
        // Drops the pointer before EraseRemoved runs. Doing this first also leaves the branch
        // below no body to touch when collider and body went together.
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
                bodies.RemoveFromWorld(*entry->body);
                entry->body->solids.clear();
                entry->body->triggers.clear();
                entry->body->dirty = true;
            }
        }
    }
    // queued_ holds raw pointers, so it is pruned while the entries still exist to be asked; Sync
    // would otherwise walk freed ones.
    std::erase_if(queued_, [](const BulletCollider* entry) { return entry->collider == nullptr; });
    bodies.EraseRemoved();
    std::erase_if(colliders_, [](const std::unique_ptr<BulletCollider>& entry) { return entry->collider == nullptr; });
}

void BulletColliders::Queue(BulletCollider& entry) {
    // The flag keeps an entry in the list at most once, even when both its object and a parent are
    // reported as changed.
    if (!entry.queued) {
        entry.queued = true;
        queued_.push_back(&entry);
    }
}

void BulletColliders::QueueTree(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto found = lookup_.find(component.get()); found != lookup_.end()) {
            Queue(*found->second);
        }
    }
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        QueueTree(transform.GetChild(i)->GetGameObject());
    }
}

void BulletColliders::Sync(BulletBodies& bodies) {
    if (anyRemoved_ || bodies.AnyRemoved()) {
        Purge(bodies);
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
              [](const BulletCollider* a, const BulletCollider* b) { return a->serial < b->serial; });
    std::unordered_map<const GameObject*, BulletBody*> bodyOfObject;
    for (BulletCollider* entry : syncing_) {
        // Cleared before the entry is handled, so FollowObject can queue it again. It then lands
        // in queued_, which the swap emptied, and waits for the next Sync instead of growing the
        // list under the loop.
        entry->queued = false;
        Collider& collider = *entry->collider;
        if (!entry->shapeBuilt) {
            entry->shape = MakeBulletShape(collider, collider.GetTransform().LossyScale());
            entry->shapeBuilt = true;
            entry->needsBuild = true;
        }
        BulletBody* body = entry->body;
        // The search for a body is limited to entries that may have a new one. A static box moved
        // under an existing Rigidbody takes two syncs: the first sees its chain differ and sets
        // needsAttachCheck, the second finds the body here and has it built as BodySolid.
        if (attachmentsChanged || entry->needsBuild || entry->needsAttachCheck) {
            entry->needsAttachCheck = false;
            body = bodies.Of(collider, bodyOfObject);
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
        FollowObject(*entry, bodies);
    }
    syncing_.clear();
    cells_.Flush();
}

// Gives the entry its role for the given body, null meaning static. It leaves the world first
// because cell, group and mask are chosen when it goes in, from role and trigger flag. The old and
// the new body are both marked dirty, so a collider passing between two bodies updates each.
void BulletColliders::Build(BulletCollider& entry, BulletBody* body) {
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
        entry.role = ColliderRole::None;
        entry.object.reset();
        return;
    }
    entry.role = body == nullptr ? ColliderRole::Static
                                 : (entry.builtTrigger ? ColliderRole::BodyTrigger : ColliderRole::BodySolid);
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
    // A first pose that is unusable leaves placed false, and FollowObject then keeps the collider
    // out. loggedPose is shared with FollowObject, so an entry warns about its place at most once.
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

void BulletColliders::RebuildShape(BulletCollider& entry, BulletBodies& bodies) {
    const bool wasInWorld = entry.inWorld;
    SetMembership(entry, false);
    // The old shape is kept alive, not freed, as the entry's object and possibly a body's compound
    // still point to it at this moment.
    retiredShapes_.push_back(std::move(entry.shape));
    entry.shape = MakeBulletShape(*entry.collider, entry.collider->GetTransform().LossyScale());
    if (entry.body != nullptr) {
        bodies.RemoveFromWorld(*entry.body);
        entry.body->dirty = true;
    }
    if (entry.object != nullptr && entry.shape.shape != nullptr) {
        entry.object->setCollisionShape(entry.shape.shape.get());
        // The centre scales with the shape, so the pose shifts too: on an unrotated object with no
        // shape offset, a centre at height 1 rises to 3 when the scale goes from 1 to 3.
        if (entry.role == ColliderRole::Static && IsUsable(ColliderPose(entry))) {
            entry.object->setWorldTransform(ColliderPose(entry));
        }
    }
    SetMembership(entry, wasInWorld);
}

void BulletColliders::SetMembership(BulletCollider& entry, bool inWorld) {
    // Solids under a body stand in its compound and shapeless entries have nothing to add, so a
    // request to put either in is turned into one to keep it out.
    if (entry.object == nullptr || entry.role == ColliderRole::BodySolid || entry.role == ColliderRole::None) {
        inWorld = false;
    }
    if (inWorld == entry.inWorld) {
        return;
    }
    if (inWorld && entry.role == ColliderRole::Static && !entry.builtTrigger && !entry.shape.concave) {
        cells_.Add(entry);
    } else if (inWorld) {
        // A static mesh goes in as group 1 with mask 4, a static trigger as group 2 with mask 0, a
        // body trigger as group 8 with mask 0.
        int group = bodyTriggerGroup;
        int mask = 0;
        if (entry.role == ColliderRole::Static) {
            group = entry.builtTrigger ? staticTriggerGroup : staticSolidGroup;
            mask = entry.builtTrigger ? 0 : bodySolidGroup;
        }
        world_->AddStill(entry.object.get(), group, mask);
    } else if (entry.cell != nullptr) {
        cells_.Remove(entry);
    } else {
        world_->RemoveStill(entry.object.get());
    }
    entry.inWorld = inWorld;
}

void BulletColliders::FollowObject(BulletCollider& entry, BulletBodies& bodies) {
    Collider& collider = *entry.collider;
    const Transform& transform = collider.GetTransform();
    const bool active = collider.GetGameObject().ActiveInHierarchy();
    if (entry.role == ColliderRole::Static) {
        if (!entry.chain.Matches(transform)) {
            // Captured at once, so that the next sync sees a match and the entry settles instead
            // of queueing itself again and again.
            entry.chain.Capture(transform);
            // It may have been put under a body, or given a new scale.
            entry.needsAttachCheck = true;
            anyAttachCheck_ = true;
            Queue(entry);
            if (transform.LossyScale() != entry.shape.scale) {
                RebuildShape(entry, bodies);
            }
            const btTransform pose = ColliderPose(entry);
            if (IsUsable(pose)) {
                entry.object->setWorldTransform(pose);
                entry.placed = true;
                // Bullet's own box updates do not reach still objects, so a moved one is re-boxed
                // by hand. An entry outside the world needs neither call, as it is boxed when it
                // goes in.
                if (entry.cell != nullptr) {
                    cells_.Move(entry);
                } else if (entry.inWorld) {
                    world_->updateSingleAabb(entry.object.get());
                }
            } else if (!entry.loggedPose) {
                entry.loggedPose = true;
                Warn("collider on \"" + collider.GetGameObject().Name() + "\" moved to " +
                     transform.Position().ToString() + ", not a finite place inside the world; it stays where it was");
            }
        }
        // Comes after the move, so that an entry going in now is boxed at its new place.
        SetMembership(entry, active && entry.placed);
    } else if (entry.role == ColliderRole::BodySolid || entry.role == ColliderRole::BodyTrigger) {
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

}  // namespace kite::engine
