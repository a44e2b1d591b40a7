/*
 * Validates a capsule's sizes, then makes them agree with each other.
 */
#include "engine/physics/capsule_collider.h"

#include "base/format.h"

namespace kite::engine {

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : Collider(ColliderShape::Capsule, def.center, def.isTrigger),
      radius_(CheckedSize(def.radius, 0.5f, minColliderSize, "radius")),
      height_(CheckedSize(def.height, 2.0f, minColliderSize, "height")) {
    // Compares the already checked values, so a radius of 1 with a height of 1.5 becomes a height
    // of 2.
    if (height_ < 2.0f * radius_) {
        AddDefProblem("height " + base::FormatNumber(height_) + " is less than twice the radius; using " +
                      base::FormatNumber(2.0f * radius_));
        height_ = 2.0f * radius_;
    }
}

}  // namespace kite::engine
