// What the Bullet world is asked once its colliders and bodies are in step: the first solid along a ray, and which
// triggers overlap which colliders after a step.
#pragma once

#include <optional>
#include <vector>

#include "base/vector3.h"
#include "engine/physics/bullet/bullet_bodies.h"
#include "engine/physics/bullet/bullet_dynamics_world.h"
#include "engine/physics/physics_world.h"

namespace kite::engine {

// The origin and direction are finite, the direction not zero and the distance not negative.
std::optional<RaycastHit> CastSolidRay(BulletDynamicsWorld& world, base::Vector3 origin, base::Vector3 direction,
                                       float maxDistance);

// Every collider of a body tested against the triggers it touches, and every trigger of a body against all colliders,
// through the broadphase. Static colliders never meet each other: a trigger that moves has a body.
std::vector<TriggerOverlap> FindTriggerOverlaps(BulletDynamicsWorld& world, const BulletBodies& bodies);

}  // namespace kite::engine
