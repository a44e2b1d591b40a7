/*
 * Passes the radius and height through the base's size check; unlike a capsule's, they are
 * independent of each other.
 */
#include "engine/physics/cylinder_collider.h"

namespace kite::engine {

CylinderCollider::CylinderCollider(const CylinderColliderDef& def)
    : Collider(ColliderShape::Cylinder, def.center, def.isTrigger),
      radius_(CheckedSize(def.radius, 0.5f, minColliderSize, "radius")),
      height_(CheckedSize(def.height, 2.0f, minColliderSize, "height")) {}

}  // namespace kite::engine
