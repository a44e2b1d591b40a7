/*
 * Builds a box whose three edges are checked separately, so one bad edge leaves the other two as
 * given.
 */
#include "engine/physics/box_collider.h"

namespace kite::engine {

BoxCollider::BoxCollider(const BoxColliderDef& def)
    : Collider(ColliderShape::Box, def.center, def.isTrigger),
      size_{CheckedSize(def.size.x, 1.0f, minColliderSize, "size x"),
            CheckedSize(def.size.y, 1.0f, minColliderSize, "size y"),
            CheckedSize(def.size.z, 1.0f, minColliderSize, "size z")} {}

}  // namespace kite::engine
