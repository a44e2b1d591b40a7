// A cylinder collider standing along its object's y axis; tree trunks and posts.
#pragma once

#include "base/vector3.h"
#include "engine/physics/collider.h"

namespace kite::engine {

struct CylinderColliderDef {
    base::Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    bool isTrigger = false;
};

class CylinderCollider final : public Collider {
public:
    // A radius or height that is NaN or infinite takes the def's default, one below minColliderSize becomes
    // minColliderSize.
    explicit CylinderCollider(const CylinderColliderDef& def = {});

    float Radius() const { return radius_; }
    float Height() const { return height_; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace kite::engine
