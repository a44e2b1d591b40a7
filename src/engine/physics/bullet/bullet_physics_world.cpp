#include "engine/physics/bullet/bullet_physics_world.h"

#include "base/assert.h"
#include "engine/core/engine.h"
#include "engine/physics/bullet/bullet_queries.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace kite::engine {

BulletPhysicsWorld::BulletPhysicsWorld(Scene& scene)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<BulletDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                   configuration_.get())),
      colliders_(scene, *world_),
      bodies_(scene.GetEngine().GetLog(), *world_, colliders_) {
    world_->setGravity(btVector3(0.0f, gravityY, 0.0f));
    // Static objects sleep and are only re-boxed when they move, so thousands of trees cost nothing per step.
    world_->setForceUpdateAllAabbs(false);
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    // Bullet's world lets go of the bodies it holds as it goes, so it goes before them; colliders are taken out first.
    colliders_.TakeAllOut();
    world_.reset();
}

void BulletPhysicsWorld::ComponentAdded(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        colliders_.Add(*collider);
    } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component)) {
        bodies_.Add(*rigidbody);
    }
}

void BulletPhysicsWorld::ComponentRemoved(Component& component) {
    if (const auto* collider = dynamic_cast<const Collider*>(&component)) {
        colliders_.Remove(*collider);
    } else if (const auto* rigidbody = dynamic_cast<const Rigidbody*>(&component)) {
        bodies_.Remove(*rigidbody);
    }
}

std::vector<TriggerOverlap> BulletPhysicsWorld::Step(float step) {
    KITE_ASSERT(step > 0.0f);
    colliders_.Sync(bodies_);
    // Colliders that moved, perhaps under another body, look for their body before the bodies are built.
    if (colliders_.NeedsAnotherSync()) {
        colliders_.Sync(bodies_);
    }
    bodies_.Sync(step);
    world_->stepSimulation(step, 0, step);
    bodies_.Finish();
    std::vector<TriggerOverlap> overlaps = FindTriggerOverlaps(*world_, bodies_);
    colliders_.ForgetRetiredShapes();
    return overlaps;
}

std::optional<RaycastHit> BulletPhysicsWorld::Raycast(base::Vector3 origin, base::Vector3 direction,
                                                      float maxDistance) {
    if (!origin.IsFinite() || !direction.IsFinite() || !(maxDistance >= 0.0f) || !(direction.SqrMagnitude() > 0.0f)) {
        return std::nullopt;
    }
    colliders_.Sync(bodies_);
    return CastSolidRay(*world_, origin, direction, maxDistance);
}

base::Vector3 BulletPhysicsWorld::Gravity() const {
    return {0.0f, gravityY, 0.0f};
}

}  // namespace kite::engine
