// The physics world on Bullet: a discrete dynamics world for the bodies, still objects for the static colliders, a
// character mover for walked bodies and an overlap pass for triggers.
//
// Each step, in this order: colliders added, removed or changed since the last step are taken in (twice when one moved
// and may have come under another body); bodies are built and placed and their requests apply; Bullet steps once;
// objects follow their bodies; then the overlaps of triggers go back to the engine, which calls the hooks.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "base/vector3.h"
#include "engine/physics/bullet/bullet_bodies.h"
#include "engine/physics/bullet/bullet_colliders.h"
#include "engine/physics/bullet/bullet_dynamics_world.h"
#include "engine/physics/physics_world.h"

namespace kite::engine {

class Scene;

class BulletPhysicsWorld final : public PhysicsWorld {
public:
    explicit BulletPhysicsWorld(Scene& scene);
    ~BulletPhysicsWorld() override;
    BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
    BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

    void ComponentAdded(Component& component) override;
    void ComponentRemoved(Component& component) override;
    std::vector<TriggerOverlap> Step(float step) override;
    std::optional<RaycastHit> Raycast(base::Vector3 origin, base::Vector3 direction, float maxDistance) override;
    base::Vector3 Gravity() const override;

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<BulletDynamicsWorld> world_;
    // Bodies go before the colliders their compound shapes hold.
    BulletColliders colliders_;
    BulletBodies bodies_;
};

}  // namespace kite::engine
