// The physics back end on Bullet, as a platform hands it to the engine; Bullet's own headers stay behind it.
#pragma once

#include <memory>

#include "engine/physics/physics_world.h"

namespace kite::engine {

class Scene;

// A PhysicsWorldFactory.
std::unique_ptr<PhysicsWorld> CreateBulletPhysicsWorld(Scene& scene);

}  // namespace kite::engine
