/*
 * Builds a sphere collider, passing its radius through CheckedSize before keeping it.
 */
#include "engine/physics/sphere_collider.h"

namespace kite::engine {

SphereCollider::SphereCollider(const SphereColliderDef& def)
    : Collider(ColliderShape::Sphere, def.center, def.isTrigger),
      radius_(CheckedSize(def.radius, 0.5f, minColliderSize, "radius")) {}

}  // namespace kite::engine
