/*
 * Keeps a Bullet body for each Rigidbody and carries state both ways around a physics step. Sync
 * comes before the step: it rebuilds bodies whose settings or scale changed, takes over transforms
 * that scripts moved, and applies queued moves, turns, velocities and forces. Finish comes after
 * it and writes pose, velocity and grounded state back. Removal is spread over three calls: Remove
 * clears the entry's rigidbody pointer, TakeOutRemoved takes the body out of the world, and
 * EraseRemoved frees it. Sync follows that pointer unchecked, so removed entries must be erased
 * before it runs.
 */
#include "engine/physics/bullet/bullet_bodies.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "base/log.h"
#include "engine/physics/bullet/bullet_character_mover.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_filter.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace kite::engine {

namespace {

// A walk longer than this in one step is no walk: the body is put at its target without sweeping.
constexpr float longestWalk = 50.0f;

// Limits each axis on its own. A NaN passes through std::clamp unchanged, so Sync tests for finite
// values first.
base::Vector3 ClampToWorld(base::Vector3 p) {
    return {std::clamp(p.x, -physicsWorldLimit, physicsWorldLimit),
            std::clamp(p.y, -physicsWorldLimit, physicsWorldLimit),
            std::clamp(p.z, -physicsWorldLimit, physicsWorldLimit)};
}

}  // namespace

BulletBodies::BulletBodies(base::Log& log, BulletDynamicsWorld& world, BulletColliders& colliders)
    : log_(&log), world_(&world), colliders_(&colliders) {}

void BulletBodies::Warn(const std::string& line) const {
    log_->Write("Physics: " + line);
}

// Only the entry is made here; Sync builds the Bullet body the first time it meets one without.
// Entries live on the heap, so the pointers in lookup_ and in Bullet's user pointer stay valid
// when bodies_ grows.
void BulletBodies::Add(Rigidbody& rigidbody) {
    auto entry = std::make_unique<BulletBody>();
    entry->rigidbody = &rigidbody;
    lookup_[&rigidbody] = entry.get();
    bodies_.push_back(std::move(entry));
    colliders_->BodiesChanged();
    if (!rigidbody.DefProblem().empty()) {
        Warn("Rigidbody on \"" + rigidbody.GetGameObject().Name() + "\": " + rigidbody.DefProblem());
    }
}

// An unknown rigidbody is ignored. The entry stays in bodies_ with a null pointer, because Bullet
// may still hold its body until TakeOutRemoved has run.
void BulletBodies::Remove(const Rigidbody& rigidbody) {
    const auto found = lookup_.find(&rigidbody);
    if (found == lookup_.end()) {
        return;
    }
    found->second->rigidbody = nullptr;
    lookup_.erase(found);
    anyRemoved_ = true;
    colliders_->BodiesChanged();
}

void BulletBodies::TakeOutRemoved() {
    for (const auto& body : bodies_) {
        if (body->rigidbody == nullptr) {
            RemoveFromWorld(*body);
        }
    }
}

// Must follow TakeOutRemoved: the world keeps plain pointers to its bodies, and freeing one that
// is still inside would leave it dangling.
void BulletBodies::EraseRemoved() {
    anyRemoved_ = false;
    std::erase_if(bodies_, [](const std::unique_ptr<BulletBody>& body) { return body->rigidbody == nullptr; });
}

// Finds the body a collider belongs to, asking once per game object and keeping the answer in
// known, a null one included. Kept answers are not checked again, so the map must not outlive a
// change to the bodies or to the object tree.
BulletBody* BulletBodies::Of(const Collider& collider,
                             std::unordered_map<const GameObject*, BulletBody*>& known) const {
    const auto [at, added] = known.try_emplace(&collider.GetGameObject(), nullptr);
    if (!added) {
        return at->second;
    }
    if (const Rigidbody* rigidbody = collider.AttachedRigidbody()) {
        const auto found = lookup_.find(rigidbody);
        at->second = found != lookup_.end() ? found->second : nullptr;
    }
    return at->second;
}

// Can be called repeatedly, as inWorld guards the removal. The Bullet body itself is kept, so Sync
// can add it again later.
void BulletBodies::RemoveFromWorld(BulletBody& entry) {
    for (BulletCollider* trigger : entry.triggers) {
        colliders_->SetMembership(*trigger, false);
    }
    if (entry.inWorld) {
        world_->removeRigidBody(entry.body.get());
        entry.inWorld = false;
    }
}

// Gathers the body's active colliders again, joins the solids into one compound shape and creates
// or updates the Bullet body. It leaves the body outside the world; Sync then adds it back and
// places it from its transform.
void BulletBodies::Rebuild(BulletBody& entry) {
    Rigidbody& rigidbody = *entry.rigidbody;
    RemoveFromWorld(entry);
    entry.solids.clear();
    entry.triggers.clear();
    for (const auto& collider : colliders_->Entries()) {
        if (collider->body != &entry || !collider->active ||
            (collider->role != ColliderRole::BodySolid && collider->role != ColliderRole::BodyTrigger)) {
            continue;
        }
        // The shape was built for one scale, so a rescaled collider needs a new one before it goes
        // into the compound.
        if (collider->collider->GetTransform().LossyScale() != collider->shape.scale) {
            colliders_->RebuildShape(*collider, *this);
        }
        collider->localToBody = colliders_->LocalToBody(*collider, entry);
        (collider->role == ColliderRole::BodySolid ? entry.solids : entry.triggers).push_back(collider.get());
    }

    const bool kinematic = rigidbody.IsKinematic();
    // Bullet reads mass 0 as a body that forces cannot move, which is what a kinematic one needs.
    const float mass = kinematic ? 0.0f : rigidbody.Mass();
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(entry.solids.size()));
    for (const BulletCollider* solid : entry.solids) {
        compound->addChildShape(solid->localToBody, solid->shape.shape.get());
    }
    btCollisionShape* shape = entry.solids.empty() ? static_cast<btCollisionShape*>(&entry.empty) : compound.get();
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!kinematic) {
        if (entry.solids.empty()) {
            // Without solids there is no shape to work inertia out from, so a mass of 2 gives 2 on
            // each axis. Zero would make Bullet treat the body as unable to turn.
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
        // setMassProps changes only the inertia in the body's own axes; this brings the
        // world-space tensor into line with it.
        entry.body->updateInertiaTensor();
    }
    // The old compound is no longer referred to once the body holds the new shape.
    entry.compound = std::move(compound);

    btRigidBody& body = *entry.body;
    // Bullet marks a body static when its mass is set to 0, so that bit has to be cleared before
    // the kinematic one is set.
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    body.setCollisionFlags(flags);
    // Without this flag, adding the body to the world would overwrite the gravity set on the next
    // line. That line must also come after the mass is set, as Bullet stores gravity as a force
    // scaled by mass.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0.0f, !kinematic && rigidbody.UseGravity() ? gravityY : 0.0f, 0.0f));
    body.setFriction(surfaceFriction);
    const bool frozen = rigidbody.FreezeRotation() || kinematic;
    body.setAngularFactor(frozen ? 0.0f : 1.0f);
    if (rigidbody.FreezeRotation()) {
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // The body never falls asleep, so a script's change acts in the next step without waking it
    // first.
    body.forceActivationState(DISABLE_DEACTIVATION);

    entry.builtKinematic = kinematic;
    entry.builtFreeze = rigidbody.FreezeRotation();
    entry.builtGravity = rigidbody.UseGravity();
    // Holds the rigidbody's own mass, not the 0 a kinematic body is built with. Otherwise a
    // kinematic body of mass 5 would look changed in every Sync and be rebuilt each time.
    entry.builtMass = rigidbody.Mass();
    entry.dirty = false;
}

void BulletBodies::Sync(float step) {
    for (const auto& entryPtr : bodies_) {
        BulletBody& entry = *entryPtr;
        Rigidbody& rigidbody = *entry.rigidbody;
        Transform& transform = rigidbody.GetTransform();
        if (rigidbody.IsKinematic() != entry.builtKinematic || rigidbody.FreezeRotation() != entry.builtFreeze ||
            rigidbody.UseGravity() != entry.builtGravity || rigidbody.Mass() != entry.builtMass) {
            entry.dirty = true;
        }
        // The chain was captured after this class last wrote the transform, so a mismatch means
        // something else has changed it since.
        bool teleported = !entry.chain.Matches(transform);
        if (teleported) {
            for (const BulletCollider* collider : entry.solids) {
                // Scale is compared only after a mismatch, which saves the check for bodies nobody
                // has touched.
                entry.dirty = entry.dirty || collider->collider->GetTransform().LossyScale() != collider->shape.scale;
            }
            for (const BulletCollider* collider : entry.triggers) {
                entry.dirty = entry.dirty || collider->collider->GetTransform().LossyScale() != collider->shape.scale;
            }
        }
        if (entry.dirty || entry.body == nullptr) {
            Rebuild(entry);
        }
        entry.walking = false;
        if (!rigidbody.GetGameObject().ActiveInHierarchy()) {
            RemoveFromWorld(entry);
            // Requests made for an inactive object are dropped, so they do not all take effect
            // when it becomes active again.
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
            // A kinematic body's mask holds just bodySolidGroup, while other bodies collide with
            // all of solidGroups.
            world_->addRigidBody(entry.body.get(), bodySolidGroup, entry.builtKinematic ? bodySolidGroup : solidGroups);
            entry.inWorld = true;
            // Bullet's pose may be stale, or not yet set on a new body, so entering the world
            // counts as a teleport.
            teleported = true;
        }
        if (teleported) {
            base::Vector3 position = transform.Position();
            base::Quaternion rotation = transform.Rotation();
            if (!position.IsFinite() || !rotation.IsFinite()) {
                Warn("Rigidbody on \"" + rigidbody.GetGameObject().Name() + "\" was put at " + position.ToString() +
                     ", not a finite place; it stays at " + FromBullet(entry.lastGood.getOrigin()).ToString());
                // Position and rotation go back together even if only one was bad. The rotation
                // comes from entry.rotation, which has not been through Bullet's conversion.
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
            // Bullet works out a kinematic body's velocity from the gap between these two poses.
            // Setting both makes a teleport a jump without speed.
            entry.body->setInterpolationWorldTransform(pose);
            entry.rotation = rotation;
            entry.lastGood = pose;
            // Captured after any correction above, so that the correction is not taken for a
            // script's move in the next Sync.
            entry.chain.Capture(transform);
        }
        for (BulletCollider* trigger : entry.triggers) {
            // Placed before it joins the world, so it does not enter at an old pose. A move
            // applied below reaches the triggers later, through PlaceColliders.
            trigger->object->setWorldTransform(entry.body->getWorldTransform() * trigger->localToBody);
            colliders_->SetMembership(*trigger, true);
        }
        ApplyRequests(entry, scriptPosition, scriptRotation, step);
    }
}

// The order matters: the turn comes first so that a walk sweeps the shapes in their new rotation,
// then velocity, whose vertical part the walk starts from, and forces last, since a walk zeroes
// the velocity.
void BulletBodies::ApplyRequests(BulletBody& entry, base::Vector3 scriptPosition, base::Quaternion scriptRotation,
                                 float step) {
    Rigidbody& rigidbody = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    const bool kinematic = entry.builtKinematic;
    btTransform pose = body.getWorldTransform();

    // A request counts only while the transform still has the rotation it was made from; a later
    // direct change by a script wins.
    if (rigidbody.hasRotation_ && rigidbody.rotationFrom_ == scriptRotation) {
        entry.rotation = rigidbody.rotationTarget_;
        pose.setRotation(ToBullet(entry.rotation));
        body.setWorldTransform(pose);
        if (!kinematic) {
            // Left out for a kinematic body, so that Bullet sees the turn as angular velocity.
            body.setInterpolationWorldTransform(pose);
        }
    }
    if (rigidbody.hasVelocity_ && !kinematic) {
        body.setLinearVelocity(ToBullet(rigidbody.velocity_));
    }
    // If a move from x 1 to x 2 is asked for and the transform is then set to x 5, the start no
    // longer matches and the body stays at 5.
    if (rigidbody.hasMove_ && rigidbody.moveFrom_ == scriptPosition) {
        const btVector3 target = ToBullet(rigidbody.moveTarget_);
        const btVector3 displacement = target - pose.getOrigin();
        if (kinematic) {
            // Bullet takes the kinematic body's velocity from this move, so it pushes what it meets.
            pose.setOrigin(target);
            body.setWorldTransform(pose);
        } else if (entry.solids.empty() || displacement.length() > longestWalk) {
            // A body without solids has nothing to sweep, so it goes straight to its target
            // without a warning. With solids, a 60 m move exceeds longestWalk and is reported.
            if (!entry.solids.empty()) {
                Warn("Rigidbody on \"" + rigidbody.GetGameObject().Name() + "\" asked to walk " +
                     base::FormatNumber(displacement.length()) + " m in one step; put there without sweeping");
            }
            pose.setOrigin(target);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
        } else {
            std::vector<MoverShape> shapes;
            for (const BulletCollider* solid : entry.solids) {
                // The cast relies on each solid of a body having a convex shape; a concave one
                // must not get the BodySolid role.
                shapes.push_back({static_cast<const btConvexShape*>(solid->shape.shape.get()), solid->localToBody,
                                  solid->object.get()});
            }
            BulletCharacterMover mover(*world_, body, std::move(shapes), pose.getRotation(), rigidbody.SlopeLimit());
            WalkRequest request;
            request.start = pose.getOrigin();
            request.displacement = displacement;
            // Vertical speed carries on from the last step, or from a velocity requested in this
            // one, so a jump set that way starts here.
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
            // The walk was handed gravity in its request, so leaving it on would count it twice.
            // Finish turns it back on.
            body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
            entry.walking = true;
            entry.walkVerticalSpeed = walked.verticalSpeed;
            entry.walkGrounded = walked.grounded;
        }
    }
    if (!kinematic) {
        // Forces and impulses come after the walk's reset, so they survive it and reach the coming
        // step.
        if (rigidbody.force_ != base::Vector3::Zero()) {
            body.applyCentralForce(ToBullet(rigidbody.force_));
        }
        if (rigidbody.impulse_ != base::Vector3::Zero()) {
            body.applyCentralImpulse(ToBullet(rigidbody.impulse_));
        }
    }
    // Cleared whether used or not, so a request lasts for one step and those a kinematic body
    // ignores do not pile up.
    rigidbody.hasMove_ = false;
    rigidbody.hasRotation_ = false;
    rigidbody.hasVelocity_ = false;
    rigidbody.force_ = base::Vector3::Zero();
    rigidbody.impulse_ = base::Vector3::Zero();
}

// Moves the colliders' own Bullet objects to the body's pose and refreshes the bounds, so that
// queries made before the next step find them there. The body itself must be in the world, which
// Finish makes sure of.
void BulletBodies::PlaceColliders(BulletBody& entry) {
    const btTransform& pose = entry.body->getWorldTransform();
    for (BulletCollider* solid : entry.solids) {
        solid->object->setWorldTransform(pose * solid->localToBody);
    }
    for (BulletCollider* trigger : entry.triggers) {
        trigger->object->setWorldTransform(pose * trigger->localToBody);
        // An object outside the world has no broadphase entry to update.
        if (trigger->inWorld) {
            world_->updateSingleAabb(trigger->object.get());
        }
    }
    world_->updateSingleAabb(entry.body.get());
}

void BulletBodies::Finish() {
    for (const auto& entryPtr : bodies_) {
        BulletBody& entry = *entryPtr;
        if (!entry.inWorld) {
            continue;
        }
        Rigidbody& rigidbody = *entry.rigidbody;
        btRigidBody& body = *entry.body;
        btTransform pose = body.getWorldTransform();
        btVector3 velocity = body.getLinearVelocity();
        if (entry.walking) {
            // ApplyRequests took the vertical speed out for the step. If the walk ended at -2 and
            // a push in the step added 0.5, the body carries on at -1.5.
            velocity += btVector3(0.0f, entry.walkVerticalSpeed, 0.0f);
            body.setGravity(btVector3(0.0f, rigidbody.UseGravity() ? gravityY : 0.0f, 0.0f));
        }
        // Tested before anything is written back, so a NaN or runaway pose does not reach the
        // transform or lastGood.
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
        // Taken after the writes above, so the next Sync does not mistake them for a script's
        // teleport.
        entry.chain.Capture(transform);
        PlaceColliders(entry);

        // ApplyRequests reads the same field as a request, but only while hasVelocity_ is set, so
        // this result is not applied again.
        rigidbody.velocity_ = FromBullet(velocity);
        if (entry.walking) {
            // The walk has already found the ground, which saves a second query.
            rigidbody.grounded_ = entry.walkGrounded;
        } else if (entry.builtKinematic || entry.solids.empty()) {
            rigidbody.grounded_ = false;
        } else {
            std::vector<MoverShape> shapes;
            for (const BulletCollider* solid : entry.solids) {
                shapes.push_back(
                    {static_cast<const btConvexShape*>(solid->shape.shape.get()), solid->localToBody, nullptr});
            }
            BulletCharacterMover mover(*world_, body, std::move(shapes), pose.getRotation(), rigidbody.SlopeLimit());
            // Bodies moved by Bullet alone are tested where the step left them, with the same
            // slope limit as a walk.
            rigidbody.grounded_ = mover.IsOnGround(pose.getOrigin());
        }
    }
}

}  // namespace kite::engine
