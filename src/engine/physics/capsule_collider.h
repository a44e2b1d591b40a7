// A capsule collider standing along its object's y axis: a cylinder with a half sphere at each end.
#pragma once

#include "base/vector3.h"
#include "engine/physics/collider.h"

namespace kite::engine {

struct CapsuleColliderDef {
    base::Vector3 center;
    float radius = 0.5f;
    // From the bottom of the lower half sphere to the top of the upper one.
    float height = 2.0f;
    bool isTrigger = false;
};

class CapsuleCollider final : public Collider {
public:
    // A radius or height that is NaN or infinite takes the def's default, one below minColliderSize becomes
    // minColliderSize; a height below twice the radius becomes twice the radius (a sphere).
    explicit CapsuleCollider(const CapsuleColliderDef& def = {});

    float Radius() const { return radius_; }
    float Height() const { return height_; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace kite::engine
