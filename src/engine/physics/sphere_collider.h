// A sphere collider.
#pragma once

#include "base/vector3.h"
#include "engine/physics/collider.h"

namespace kite::engine {

struct SphereColliderDef {
    base::Vector3 center;
    float radius = 0.5f;
    bool isTrigger = false;
};

class SphereCollider final : public Collider {
public:
    // A radius that is NaN or infinite becomes 0.5 m, one below minColliderSize becomes minColliderSize.
    explicit SphereCollider(const SphereColliderDef& def = {});

    float Radius() const { return radius_; }

private:
    float radius_ = 0.5f;
};

}  // namespace kite::engine
