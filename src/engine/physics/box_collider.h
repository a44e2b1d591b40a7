// A box collider: an axis-aligned box in its object's own axes.
#pragma once

#include "base/vector3.h"
#include "engine/physics/collider.h"

namespace kite::engine {

struct BoxColliderDef {
    base::Vector3 center;
    // Full edge lengths along the object's x, y and z.
    base::Vector3 size{1.0f, 1.0f, 1.0f};
    bool isTrigger = false;
};

class BoxCollider final : public Collider {
public:
    // An edge that is NaN or infinite becomes 1 m, one below minColliderSize becomes minColliderSize.
    explicit BoxCollider(const BoxColliderDef& def = {});

    base::Vector3 Size() const { return size_; }

private:
    base::Vector3 size_;
};

}  // namespace kite::engine
