/*
 * Makes a Bullet-backed physics world for a scene, handed out as a plain PhysicsWorld.
 */
#include "engine/physics/bullet/bullet_physics.h"

#include "engine/physics/bullet/bullet_physics_world.h"

namespace kite::engine {

std::unique_ptr<PhysicsWorld> CreateBulletPhysicsWorld(Scene& scene) {
    return std::make_unique<BulletPhysicsWorld>(scene);
}

}  // namespace kite::engine
